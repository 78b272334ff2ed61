#pragma once
// Probe: a component that writes each lifecycle hook it receives into a shared Journal as
// "<name>.<hook>", so a test can read the order back. `does...` lets a test act from inside a hook.
// The journal is shared: destroy hooks still write to it when the engine is torn down.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

struct Journal {
    std::vector<std::string> entries;

    void add(std::string entry) { entries.push_back(std::move(entry)); }
    int count(std::string_view entry) const {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }
    // Index of the first (or last) entry ending with `.hook`; -1 when there is none.
    long first(std::string_view hook) const {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (endsWith(entries[i], hook)) return static_cast<long>(i);
        }
        return -1;
    }
    long last(std::string_view hook) const {
        for (size_t i = entries.size(); i-- > 0;) {
            if (endsWith(entries[i], hook)) return static_cast<long>(i);
        }
        return -1;
    }
    void clear() { entries.clear(); }

  private:
    static bool endsWith(std::string_view s, std::string_view hook) {
        return s.size() > hook.size() && s.ends_with(hook) && s[s.size() - hook.size() - 1] == '.';
    }
};

class Probe : public engine::Component {
  public:
    Probe(std::shared_ptr<Journal> journal, std::string name)
        : journal_(std::move(journal)), name_(std::move(name)) {}

    int value = 0;           // a field a builder sets after add<Probe>()
    int valueAtCreate = -1;  // what onCreate saw of it
    int updates = 0;
    std::function<void(Probe&)> doesOnCreate, doesOnStart, doesOnUpdate;

  protected:
    void onCreate() override {
        valueAtCreate = value;
        note("create");
        if (doesOnCreate) doesOnCreate(*this);
    }
    void onEnable() override { note("enable"); }
    void onStart() override {
        note("start");
        if (doesOnStart) doesOnStart(*this);
    }
    void onUpdate() override {
        ++updates;
        note("update");
        if (doesOnUpdate) doesOnUpdate(*this);
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(std::string_view hook) { journal_->add(name_ + "." + std::string(hook)); }

    std::shared_ptr<Journal> journal_;
    std::string name_;
};
