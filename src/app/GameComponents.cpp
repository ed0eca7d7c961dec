/*
 * Supplies two lists that belong to the game rather than to the platform layer: the component
 * types that scene data can name, and the lowest allowed value of saved numbers. Registration
 * takes the address of each type's description and passes it to the registry. In types such as
 * Star that description is a function-local static, built on the first staticType() call and
 * reused afterwards, so the address stays good after registration returns. It has to run before a
 * scene holding these components is loaded. The two functions share no state and do not call each
 * other.
 */
#include "GameComponents.h"

#include "ads/BuyingAd.h"
#include "ads/InitAd.h"
#include "ads/QueueAd.h"
#include "ads/RatePopUpShower.h"
#include "ads/Star.h"
#include "ads/Stars.h"
#include "dev/ClickCounter.h"
#include "dev/FpsLabel.h"
#include "dev/TouchIndicator.h"
#include "economy/CameraDecor.h"
#include "economy/ClickAbleDecore.h"
#include "economy/ClickAbleItem.h"
#include "economy/DecorateText.h"
#include "economy/EnableStuffChoice.h"
#include "economy/GodBinded.h"
#include "economy/GodHandler.h"
#include "economy/GodPositioner.h"
#include "economy/GodSetAnimation.h"
#include "economy/PurchaseSparkle.h"
#include "economy/Stuff.h"
#include "economy/StuffHolder.h"
#include "economy/SwipeRotate.h"
#include "gate/AcceptIcons.h"
#include "gate/AcceptList.h"
#include "gate/CharacterTurn.h"
#include "gate/CloseButton.h"
#include "gate/DragLean.h"
#include "gate/GameHandler.h"
#include "gate/HideIfLevelFirst.h"
#include "gate/HintLine.h"
#include "gate/IdCardViewer.h"
#include "gate/JudgeButtons.h"
#include "gate/LevelText.h"
#include "gate/NextLevelButton.h"
#include "gate/OpenPlay.h"
#include "gate/PauseMenu.h"
#include "gate/PopUpMainTutorial.h"
#include "gate/PopUpWon.h"
#include "gate/QueueBar.h"
#include "gate/QueueText.h"
#include "gate/RightSign.h"
#include "gate/Satan.h"
#include "gate/SceneOpener.h"
#include "gate/SettingSwitch.h"
#include "gate/ShineAnimation.h"
#include "gate/Shines.h"
#include "gate/SoulsLeft.h"
#include "gate/SoundCue.h"
#include "gate/Swipe.h"
#include "gate/TutorialHand.h"
#include "gate/VerdictLine.h"
#include "levels/QueuePreview.h"
#include "platform/scene/ComponentType.h"
#include "souls/CardPhoto.h"
#include "souls/CharacterBuilder.h"
#include "souls/CharacterProperties.h"
#include "souls/DissolveCharacter.h"
#include "souls/EyesWink.h"
#include "souls/Face.h"
#include "souls/HairContainer.h"
#include "souls/MeshChoicer.h"
#include "souls/Nimb.h"
#include "souls/Painter.h"
#include "souls/Preset.h"
#include "souls/ReplaceableDress.h"
#include "souls/WalkTo.h"
#include "sound/BackgroundSetter.h"
#include "sound/CameraController.h"
#include "sound/CameraRatio.h"
#include "sound/ClickSound.h"
#include "sound/MusicButton.h"
#include "sound/MusicMaster.h"
#include "sound/SoundManager.h"
#include "sound/VolumeMaster.h"
#include "wallet/DeleteData.h"
#include "wallet/MoneyCheat.h"
#include "wallet/MoneyShower.h"

namespace app {

// A new component type joins the game with an include above and an entry in this list. Nothing
// here records that the function has run, so a second call would pass the same descriptions to the
// registry again.
void registerGameComponents() {
  // The whole list is evaluated before the loop body runs, so the staticType() calls have all
  // returned before the first add(). The list holds pointers because an initializer list cannot
  // hold references, and a list of values would copy the descriptions and register the short-lived
  // copies. Taking an address like this needs staticType() to return a reference. The list itself
  // lives until the loop ends.
  for (const sg::ComponentType* type : {
           &dev::ClickCounter::staticType(),
           &dev::FpsLabel::staticType(),
           &dev::TouchIndicator::staticType(),
           &Swipe::staticType(),
           &SceneOpener::staticType(),
           &CloseButton::staticType(),
           &Shines::staticType(),
           &ShineAnimation::staticType(),
           &Satan::staticType(),
           &TutorialHand::staticType(),
           &PopUpMainTutorial::staticType(),
           &HideIfLevelFirst::staticType(),
           &HintLine::staticType(),
           &VerdictLine::staticType(),
           &RightSign::staticType(),
           &SoulsLeft::staticType(),
           &LevelText::staticType(),
           &QueueText::staticType(),
           &QueueBar::staticType(),
           &MusicButton::staticType(),
           &ClickSound::staticType(),
           &MusicMaster::staticType(),
           &SoundManager::staticType(),
           &VolumeMaster::staticType(),
           &DeleteData::staticType(),
           &MoneyCheat::staticType(),
           &MoneyShower::staticType(),
           &Stuff::staticType(),
           &StuffHolder::staticType(),
           &DecorateText::staticType(),
           &EnableStuffChoice::staticType(),
           &ClickAbleDecore::staticType(),
           &CameraDecor::staticType(),
           &GodHandler::staticType(),
           &ClickAbleItem::staticType(),
           &PurchaseSparkle::staticType(),
           &GodPositioner::staticType(),
           &GodSetAnimation::staticType(),
           &GodBinded::staticType(),
           &SwipeRotate::staticType(),
           &RatePopUpShower::staticType(),
           &Stars::staticType(),
           &Star::staticType(),
           &IdCardViewer::staticType(),
           &BackgroundSetter::staticType(),
           &CameraController::staticType(),
           &CameraRatio::staticType(),
           &CharacterProperties::staticType(),
           &CharacterBuilder::staticType(),
           &Preset::staticType(),
           &Painter::staticType(),
           &CardPhoto::staticType(),
           &WalkTo::staticType(),
           &EyesWink::staticType(),
           &Nimb::staticType(),
           &ReplaceableDress::staticType(),
           &MeshChoicer::staticType(),
           &Face::staticType(),
           &HairContainer::staticType(),
           &Entity::DissolveCharacter::staticType(),
           &QueuePreview::staticType(),
           &AcceptIcons::staticType(),
           &AcceptList::staticType(),
           &CharacterTurn::staticType(),
           &GameHandler::staticType(),
           &NextLevelButton::staticType(),
           &OpenPlay::staticType(),
           &PauseMenu::staticType(),
           &SettingSwitch::staticType(),
           &JudgeButtons::staticType(),
           &DragLean::staticType(),
           &PopUpWon::staticType(),
           &SoundCue::staticType(),
           &InitAd::staticType(),
           &BuyingAd::staticType(),
           &QueueAd::staticType(),
       })
    sg::ComponentRegistry::add(*type);
}

// Builds a new map on each call, which the caller owns. The level's key comes from GameHandler and
// follows that constant, while the two balance keys are written out here, so renaming one where it
// is stored means renaming it here too. A saved number without an entry gets no floor from this
// map. Keys must differ, since a map keeps just one entry per key.
std::map<std::string, int> savedValueFloors() {
  // The balances' keys, as Money stores them.
  return {{GameHandler::LEVEL_KEY, 1}, {"Cash", 0}, {"Stars", 0}};
}

}  // namespace app
