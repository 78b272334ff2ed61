/*
 * Builds the board of number views at creation, then marks a view each time the ball source
 * reports a ball. The views double as the record: a lookup asks the view itself whether it was
 * marked, and only the last number is stored separately. Both lookup and marking depend on the
 * views being stored in number order without gaps.
 */
#include "displays/GeneratedNumbersManager.h"

#include <stdexcept>
#include <string>

#include "core/BingoNumbersRanges.h"
#include "core/CoreGameObjectsLocator.h"
#include "core/IBingoBallsSource.h"
#include "displays/GeneratedNumberView.h"
#include "platform/engine/SceneObject.h"

namespace game {

void GeneratedNumbersManager::onCreate() {
    _generatedNumbers.clear();
    // The views must exist before the subscription, since the handler indexes straight into them.
    // If building throws, no subscription is made.
    GenerateNumbers();
    CoreGameObjectsLocator::Default()
        .BingoBallsSource(object().scene())
        ->BingoBallGenerated()
        .subscribeOwned(*this,
                        [this](IBingoBallsSource& sender, const BingoBallGeneratedEventArgs& e) {
                            OnBingoBallGenerated(sender, e);
                        });
}

bool GeneratedNumbersManager::CheckIfNumberWasGenerated(std::int32_t number) const {
    // A number outside the board (or past a column that was never built) was never called.
    if (number < 1 || static_cast<std::size_t>(number) > _generatedNumbers.size()) return false;
    const engine::Ref<GeneratedNumberView>& view =
        _generatedNumbers[static_cast<std::size_t>(number - 1)];
    // An empty reference counts as not called.
    return view && view->Generated();
}

void GeneratedNumbersManager::GenerateNumbers() {
    for (std::int32_t n = BingoNumbersRanges::FromB; n <= BingoNumbersRanges::ToO; ++n) {
        engine::SceneObject* parent = GetTransformForNumber(n);
        if (parent == nullptr) {
            throw std::runtime_error("Can't get parent for number: " + std::to_string(n));
        }
        GeneratedNumberView& view = InstantiateNumber(*parent);
        view.SetNumber(n);
        view.Disable();
        // Appending in ascending order from 1 puts number n at index n - 1, so 75 lands at 74.
        // Skipping a number would shift every later lookup.
        _generatedNumbers.emplace_back(view);
    }
}

// Returns null both for a number outside all five ranges and for a column the scene left unset;
// GenerateNumbers treats the two alike.
engine::SceneObject* GeneratedNumbersManager::GetTransformForNumber(std::int32_t number) const {
    if (number >= BingoNumbersRanges::FromB && number <= BingoNumbersRanges::ToB) {
        return _bColumn.get();
    }
    if (number >= BingoNumbersRanges::FromI && number <= BingoNumbersRanges::ToI) {
        return _iColumn.get();
    }
    if (number >= BingoNumbersRanges::FromN && number <= BingoNumbersRanges::ToN) {
        return _nColumn.get();
    }
    if (number >= BingoNumbersRanges::FromG && number <= BingoNumbersRanges::ToG) {
        return _gColumn.get();
    }
    if (number >= BingoNumbersRanges::FromO && number <= BingoNumbersRanges::ToO) {
        return _oColumn.get();
    }
    return nullptr;
}

GeneratedNumberView& GeneratedNumbersManager::InstantiateNumber(engine::SceneObject& parent) {
    engine::SceneObject& copy = object().scene().instantiate(_generatedNumberPrefab);
    copy.setPosition({0, 0, 0});
    copy.setParent(&parent, true);
    // Set after parenting, so the number ends at local scale 1 whatever the change of parent did
    // to it.
    copy.setLocalScale({1, 1, 1});
    GeneratedNumberView* view = copy.get<GeneratedNumberView>();
    if (view == nullptr) {
        throw std::runtime_error("The number template has no GeneratedNumberView");
    }
    return *view;
}

void GeneratedNumbersManager::OnBingoBallGenerated(IBingoBallsSource& /*sender*/,
                                                   const BingoBallGeneratedEventArgs& e) {
    // at() throws std::out_of_range for a number off the board: 0 becomes -1, which wraps to a
    // huge index. The last number is then left unchanged.
    _generatedNumbers.at(static_cast<std::size_t>(e.Ball().Number() - 1))->MarkAsGenerated();
    lastGeneratedNumber_ = e.Ball().Number();
}

}  // namespace game
