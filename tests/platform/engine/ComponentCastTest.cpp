// componentCast must answer as dynamic_cast does, on the first cast of a type and on every later
// one: for other objects of that type, for bases that sit at an offset inside it (a second base
// class), and for types that are not a T at all.
#include "platform/engine/ComponentCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {
namespace {

struct Shape {
    virtual ~Shape() = default;
    int sides = 3;
};
struct Plain : Component {};
struct Drawn : Component {
    double weight = 1;
};
struct Caption : Drawn {};
// Shape comes second, so it lies at an offset from the Component inside.
struct Placed : Component, Shape {
    long where = 7;
};
struct PlacedLabel : Caption, Shape {};

template <class T>
void expectSameAsDynamicCast(const std::vector<std::unique_ptr<Component>>& all) {
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : all)
            EXPECT_EQ(componentCast<T>(c.get()), dynamic_cast<T*>(c.get())) << typeid(*c).name();
    }
}

TEST(ComponentCast, AnswersAsDynamicCastDoesEveryTime) {
    std::vector<std::unique_ptr<Component>> all;
    for (int i = 0; i < 3; ++i) {
        all.push_back(std::make_unique<Plain>());
        all.push_back(std::make_unique<Drawn>());
        all.push_back(std::make_unique<Caption>());
        all.push_back(std::make_unique<Placed>());
        all.push_back(std::make_unique<PlacedLabel>());
    }
    expectSameAsDynamicCast<Plain>(all);
    expectSameAsDynamicCast<Drawn>(all);
    expectSameAsDynamicCast<const Drawn>(all);
    expectSameAsDynamicCast<Caption>(all);
    expectSameAsDynamicCast<Shape>(all);
    expectSameAsDynamicCast<Placed>(all);
    expectSameAsDynamicCast<PlacedLabel>(all);
    EXPECT_EQ(componentCast<Shape>(nullptr), nullptr);
}

TEST(ComponentCast, ABaseAtAnOffsetReadsItsOwnFields) {
    PlacedLabel first, second;
    second.sides = 5;
    componentCast<Shape>(&first);  // remembers the type's offset
    Shape* shape = componentCast<Shape>(static_cast<Component*>(&second));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->sides, 5);
    EXPECT_EQ(shape, static_cast<Shape*>(&second));
}

}  // namespace
}  // namespace engine
