#pragma once
// UiTree: walks every canvas's tree in drawing order (canvases by sort order, then each tree
// depth first, later siblings on top), skipping hidden objects and carrying down what canvas
// groups say: alpha multiplied, interactable and raycast blocking and-ed. Keep one UiTree and
// reuse it: it allocates only when the number of canvases grows.
#include <algorithm>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace qm {

struct UiVisit {
    SceneObject& object;
    float alpha;        // the product of every canvas group above, itself included
    bool interactable;  // no canvas group above forbids interaction
    bool blocksRaycasts;
};

class UiTree {
  public:
    template <class F>
    void walk(Scene& scene, F&& visit) {
        canvases_.clear();
        for (SceneObject* root : scene.roots()) {
            if (root->activeInHierarchy() && root->get<Canvas>() != nullptr)
                canvases_.push_back(root);
        }
        std::stable_sort(canvases_.begin(), canvases_.end(), [](SceneObject* a, SceneObject* b) {
            return a->get<Canvas>()->sortOrder < b->get<Canvas>()->sortOrder;
        });
        for (SceneObject* c : canvases_)
            visitTree(*c, 1.0f, true, true, visit);
    }

  private:
    template <class F>
    static void visitTree(SceneObject& o, float alpha, bool interactable, bool blocks, F& visit) {
        if (!o.activeSelf()) return;
        if (const CanvasGroup* g = o.get<CanvasGroup>()) {
            alpha *= g->alpha;
            interactable = interactable && g->interactable;
            blocks = blocks && g->blocksRaycasts;
        }
        visit(UiVisit{o, alpha, interactable, blocks});
        for (SceneObject* child : o.children())
            visitTree(*child, alpha, interactable, blocks, visit);
    }

    std::vector<SceneObject*> canvases_;
};

}  // namespace qm
