#pragma once
// UiTree: walks every canvas's tree in drawing order (canvases by sort order, then each tree
// depth first, later siblings on top), skipping hidden objects and carrying down what canvas
// groups say: alpha multiplied, interactable and raycast blocking and-ed. Keep one UiTree and
// reuse it: it allocates only when the number of canvases grows.
#include <cstddef>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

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
        // Careful: std::stable_sort takes a buffer from the heap on every call. Canvases are few;
        // an insertion sort keeps their creation order among equals and allocates nothing.
        for (size_t i = 1; i < canvases_.size(); ++i) {
            SceneObject* c = canvases_[i];
            const int order = c->get<Canvas>()->sortOrder;
            size_t j = i;
            for (; j > 0 && canvases_[j - 1]->get<Canvas>()->sortOrder > order; --j)
                canvases_[j] = canvases_[j - 1];
            canvases_[j] = c;
        }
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

}  // namespace engine
