// The scripted prompt that window tests use in place of message boxes.
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/GTestQString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ScriptedPrompt, AnswersYesNoFromTheQueueAndRecordsEveryQuestion) {
    ScriptedPrompt prompt{PromptAnswer::Yes, PromptAnswer::No};
    EXPECT_EQ(ShowMessage(nullptr, "T1", "info", PromptButtons::Ok, PromptIcon::Information),
              PromptAnswer::Ok);
    EXPECT_EQ(ShowMessage(nullptr, "T2", "first?", PromptButtons::YesNo), PromptAnswer::Yes);
    EXPECT_EQ(ShowMessage(nullptr, "T3", "second?", PromptButtons::YesNo), PromptAnswer::No);
    EXPECT_EQ(ShowMessage(nullptr, "T4", "unexpected?", PromptButtons::YesNo), PromptAnswer::No);

    ASSERT_EQ(prompt.Asked().size(), 4u);
    EXPECT_EQ(prompt.Asked()[0].Title, "T1");
    EXPECT_EQ(prompt.Asked()[0].Icon, PromptIcon::Information);
    EXPECT_EQ(prompt.Asked()[1].Text, "first?");
    EXPECT_EQ(prompt.Asked()[2].Answer, PromptAnswer::No);
    EXPECT_EQ(prompt.Asked()[3].Buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompt.Unanswered(), 1);
    EXPECT_EQ(prompt.Pending(), 0u);
}

TEST(ScriptedPrompt, AnswererTakesOverOnlyWhenTheQueueIsEmpty) {
    ScriptedPrompt prompt{PromptAnswer::No};
    std::vector<QString> seen;
    prompt.SetAnswerer([&seen](const ScriptedPrompt::Question& question) {
        seen.push_back(question.Text);
        return question.Text == "leave?" ? PromptAnswer::No : PromptAnswer::Yes;
    });
    EXPECT_EQ(ShowMessage(nullptr, "t", "queued?", PromptButtons::YesNo), PromptAnswer::No);
    EXPECT_EQ(ShowMessage(nullptr, "t", "clear?", PromptButtons::YesNo), PromptAnswer::Yes);
    EXPECT_EQ(ShowMessage(nullptr, "t", "leave?", PromptButtons::YesNo), PromptAnswer::No);
    EXPECT_EQ(ShowMessage(nullptr, "t", "saved", PromptButtons::Ok), PromptAnswer::Ok); // never asked

    EXPECT_EQ(seen, (std::vector<QString>{"clear?", "leave?"}));
    ASSERT_EQ(prompt.Asked().size(), 4u);
    EXPECT_EQ(prompt.Asked()[1].Answer, PromptAnswer::Yes);
    EXPECT_EQ(prompt.Unanswered(), 0);
}

TEST(ScriptedPrompt, RestoresThePreviousPromptWhenDestroyed) {
    ASSERT_EQ(InstalledPrompt(), nullptr);
    {
        ScriptedPrompt outer{PromptAnswer::Yes};
        {
            ScriptedPrompt inner{PromptAnswer::No};
            EXPECT_EQ(&CurrentPrompt(), &inner);
            EXPECT_EQ(ShowMessage(nullptr, "t", "q", PromptButtons::YesNo), PromptAnswer::No);
        }
        EXPECT_EQ(&CurrentPrompt(), &outer);
        EXPECT_EQ(ShowMessage(nullptr, "t", "q", PromptButtons::YesNo), PromptAnswer::Yes);
        EXPECT_TRUE(outer.Asked().size() == 1u);
    }
    EXPECT_EQ(InstalledPrompt(), nullptr);
}

} // namespace
