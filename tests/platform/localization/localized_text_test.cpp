/*
 * Checks that a localized label fills its parameter into the term's text and follows the language,
 * and that loading refuses a term without a text.
 */
#include "platform/localization/localized_text.h"

#include "engine/canvas/label.h"
#include "engine/scene/content.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

using LocalizedTextTest = WorldTest;

TEST_F(LocalizedTextTest, FollowsItsParameterAndTheLanguage) {
    Content::AddText("text/en", "Stars: '{VALUE} stars'");
    Content::AddText("text/de", "Stars: '{VALUE} Sterne'");
    const Ref<Object> object = Spawn("{extends: ui/kit/label, with: {term: Stars}}");
    const Ref<Label> label = object->GetComponent<Label>();
    // The second round sets the same value again: were the text not written anew, the label would
    // end as "* * 3 stars".
    for (int i = 0; i < 2; ++i) {
        object->GetComponent<LocalizedText>()->SetParameter("VALUE", "3");
        label->SetText("* " + label->Text());
    }
    EXPECT_EQ(label->Text(), "* 3 stars");

    GameLocalization::SetLanguage("de");
    EXPECT_EQ(label->Text(), "3 Sterne");
}

TEST_F(LocalizedTextTest, RefusesAnUnknownTermWhenItLoads) {
    EXPECT_THROW(Spawn("{extends: ui/kit/label, with: {term: No/Such/Term}}"), ContentError);
}

}  // namespace
}  // namespace Brennik::Tolvik
