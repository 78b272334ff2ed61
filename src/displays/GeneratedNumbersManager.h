#pragma once
// The called-numbers board, on the object tagged "GeneratedNumbersManager": 75 number views in
// five letter columns (view of n at index n - 1), lit as their balls are called. It is also the
// match's record of called numbers. Building it makes no draw from the match stream.
#include <cstdint>
#include <vector>

#include "core/BingoBallGeneratedEventArgs.h"
#include "displays/IGeneratedNumbersManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace game {

class GeneratedNumberView;
class IBingoBallsSource;

class GeneratedNumbersManager : public engine::Component, public IGeneratedNumbersManager {
  public:
    // Set by the scene.
    engine::Ref<engine::SceneObject> _bColumn, _iColumn, _nColumn, _gColumn, _oColumn;
    engine::Template _generatedNumberPrefab;

    // False for any number that is not on the board.
    bool CheckIfNumberWasGenerated(std::int32_t number) const override;
    std::int32_t LastGeneratedNumber() const override { return lastGeneratedNumber_; }

  protected:
    void onCreate() override;

  private:
    // Throws "Can't get parent for number: <n>" at the first number whose column is missing.
    void GenerateNumbers();
    engine::SceneObject* GetTransformForNumber(std::int32_t number) const;
    GeneratedNumberView& InstantiateNumber(engine::SceneObject& parent);
    void OnBingoBallGenerated(IBingoBallsSource& sender, const BingoBallGeneratedEventArgs& e);

    std::vector<engine::Ref<GeneratedNumberView>> _generatedNumbers;
    std::int32_t lastGeneratedNumber_ = 0;
};

}  // namespace game
