/*
 * Works out on first run whether the next room item can be bought, and shows the result in the
 * caption, the symbols and the progress display. OnClick reuses the stored flag for the cash but
 * asks StuffHolder afresh whether anything is left, then either changes the scene or plays the
 * refusal.
 */
#include "economy/DecorateText.h"

#include "economy/StuffHolder.h"
#include "gate/SceneOpener.h"
#include "platform/render/Refusal.h"
#include "platform/scene/Fields.h"
#include "platform/ui/UiRect.h"
#include "wallet/Money.h"

const sg::ComponentType& DecorateText::staticType() {
  static const auto type =
      sg::ComponentType::of<DecorateText>("DecorateText", [](sg::Fields<DecorateText>& f) {
        f.field("def", &DecorateText::def);
        f.field("text", &DecorateText::text);
        f.field("progress", &DecorateText::progress);
        f.field("slider", &DecorateText::slider);
        f.field("money", &DecorateText::money);
        f.field("point", &DecorateText::point);
        f.observe("enough", [](const DecorateText& d) { return d.enough; });
        f.field("noteNotEnough", &DecorateText::noteNotEnough);
        f.field("noteAllBought", &DecorateText::noteAllBought);
        f.field("costIndent", &DecorateText::costIndent);
        f.method("OnClick", &DecorateText::OnClick);
      });
  return type;
}

void DecorateText::onFirstRun() {
  enough = Money::Get(Money::TYPE_CASH) >= StuffHolder::currentCost;
  const bool itemLeft = !StuffHolder::IsOut();
  if (sg::Text* caption = text.get()) {
    if (!enough && itemLeft) {
      caption->text = std::to_string(StuffHolder::currentCost);
      caption->alignment = sg::TextAlign::Left;
      if (auto* box = caption->getComponent<sg::UiRect>()) {
        // Half the indent moves the centre and the whole indent comes off the width, so with a
        // central pivot the right edge stays put: an indent of 40 shifts the box by 20 and narrows
        // it by 40, which moves the left edge by 40.
        box->anchoredPosition.x += costIndent / 2.0f;
        box->size.x -= costIndent;
      }
    } else {
      caption->text = def;
    }
  }
  const float share = StuffHolder::GetPersent();
  // The cast cuts the fraction off, so a share of 0.996 reads 99%, not 100%.
  if (sg::Text* percent = progress.get()) percent->text = std::to_string(int(share * 100.0f)) + "%";
  if (sg::Slider* bar = slider.get()) bar->setValue(share);
  if (sg::Image* symbol = money.get()) symbol->setEnabled(!enough && itemLeft);
  if (sg::Image* pointer = point.get()) pointer->setEnabled(enough && itemLeft);
}

void DecorateText::OnClick() {
  if (enough && !StuffHolder::IsOut()) {
    SceneOpener::OpenScene(DECORATION_SCENE);
    return;
  }
  // Nothing to buy now: the button answers (a shake, a note, a sound) and nothing else changes.
  sg::Refusal* refusal = gameObject().getComponent<sg::Refusal>();
  if (!refusal) return;
  // The text is set before Play, so the note already carries the matching line when the refusal
  // starts.
  if (sg::GameObject* note = refusal->note.get())
    if (sg::Text* line = note->getComponentInChildren<sg::Text>(true))
      line->text = StuffHolder::IsOut() ? noteAllBought : noteNotEnough;
  refusal->Play();
}
