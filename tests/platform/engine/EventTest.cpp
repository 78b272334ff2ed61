/*
 * Pins down how an event calls its handlers: in what order, with which arguments, and what a raise
 * does when handlers are replaced, removed or added, even while it is running. Handlers append to
 * a local list or raise a counter, and the test compares the result with what it expects. Most
 * owners are plain ints whose addresses serve as keys.
 */
#include "platform/engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Owner {
    // Lowering alive in this token stands for the owner's death, while the Owner itself still
    // exists.
    LifeToken token = std::make_shared<Life>();
    const LifeToken& life() const { return token; }
};

using Calls = std::vector<std::string>;

TEST(EventTest, HandlersRunInSubscriptionOrderWithTheRaisedArguments) {
    Event<int, const std::string&> event;
    Calls calls;
    int a = 0, b = 0, c = 0;
    event.subscribe(
        &b, [&](int n, const std::string& s) { calls.push_back("b" + s + std::to_string(n)); });
    event.subscribe(
        &a, [&](int n, const std::string& s) { calls.push_back("a" + s + std::to_string(n)); });
    event.subscribe(
        &c, [&](int n, const std::string& s) { calls.push_back("c" + s + std::to_string(n)); });
    event.raise(4, ":");
    EXPECT_EQ(calls, (Calls{"b:4", "a:4", "c:4"}));
}

TEST(EventTest, ResubscribingAnOwnerReplacesItsEarlierHandler) {
    Event<> event;
    Calls calls;
    int a = 0, b = 0;
    event.subscribe(&a, [&] { calls.push_back("a-old"); });
    event.subscribe(&b, [&] { calls.push_back("b"); });
    // The new handler takes a place at the end, not the old one's: a, b becomes b, a-new, and the
    // count stays at 2.
    event.subscribe(&a, [&] { calls.push_back("a-new"); });
    event.raise();
    EXPECT_EQ(calls, (Calls{"b", "a-new"}));
    EXPECT_EQ(event.handlerCount(), 2);
}

TEST(EventTest, RaisingWithNoHandlerDoesNothing) {
    Event<int> event;
    EXPECT_NO_THROW(event.raise(1));
    int a = 0, runs = 0;
    event.subscribe(&a, [&](int) { ++runs; });
    event.unsubscribe(&a);
    event.raise(2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(event.empty());
}

TEST(EventTest, HandlerUnsubscribedDuringARaiseDoesNotRunAndOneAddedRunsFromTheNextRaise) {
    Event<> event;
    Calls calls;
    int a = 0, b = 0, late = 0;
    event.subscribe(&a, [&] {
        calls.push_back("a");
        event.unsubscribe(&b);
        // Without this check the second raise would subscribe late again, and so replace a handler
        // still waiting in that raise.
        if (!event.subscribed(&late)) event.subscribe(&late, [&] { calls.push_back("late"); });
    });
    event.subscribe(&b, [&] { calls.push_back("b"); });
    event.raise();
    EXPECT_EQ(calls, (Calls{"a"}));
    calls.clear();
    event.raise();
    EXPECT_EQ(calls, (Calls{"a", "late"}));
}

TEST(EventTest, HandlerRemovingItselfDuringARaiseLetsTheRestRun) {
    Event<> event;
    Calls calls;
    int a = 0, b = 0;
    event.subscribe(&a, [&] {
        calls.push_back("a");
        // b comes after the entry removed here and must still get its turn in this same raise.
        event.unsubscribe(&a);
    });
    event.subscribe(&b, [&] { calls.push_back("b"); });
    event.raise();
    event.raise();
    EXPECT_EQ(calls, (Calls{"a", "b", "b"}));
}

TEST(EventTest, HandlerOfADeadOwnerIsSkipped) {
    Event<> event;
    Calls calls;
    Owner dying, living;
    event.subscribeOwned(dying, [&] { calls.push_back("dying"); });
    event.subscribeOwned(living, [&] { calls.push_back("living"); });
    dying.token->alive = false;
    event.raise();
    EXPECT_EQ(calls, (Calls{"living"}));
    // After the raise the dead owner's handler is no longer counted.
    EXPECT_EQ(event.handlerCount(), 1);
}

}  // namespace
}  // namespace engine
