#pragma once
// The tags under which the scene locator finds the match scene's service objects. Careful: the
// board's constant is named GeneratedNumberManagerTag but its value has the plural s, and the
// scene object carries the value.
#include <string_view>

namespace game {

struct Tags {
    static constexpr std::string_view BingoBallsSourceTag = "BingoBallsSource";
    static constexpr std::string_view CardsLayoutManagerTag = "CardsLayoutManager";
    static constexpr std::string_view BingoCardsFactoryTag = "BingoCardsFactory";
    static constexpr std::string_view DialogManagerTag = "DialogManager";
    static constexpr std::string_view GeneratedNumberManagerTag = "GeneratedNumbersManager";
};

}  // namespace game
