#pragma once
// A Prompt for tests: answers Yes/No questions from a queue and records every question asked
// (title, text, buttons, icon), so a test can check what was asked and in which language.
// It installs itself when constructed and puts the previous prompt back when destroyed.
//
//     ScriptedPrompt prompt{PromptAnswer::No};      // the first Yes/No question is answered No
//     form.BitBtn1Click(&form);
//     ASSERT_EQ(prompt.Asked().size(), 1u);
//     EXPECT_EQ(prompt.Asked()[0].Title, "*** CONFIRMATION ***");
//
// Rules: a question with only an OK button is answered Ok and takes nothing from the queue.
// A Yes/No question takes the next queued answer; with the queue empty it is answered No and
// counted in Unanswered(), so a test can assert that no question came unexpectedly. A test that
// cannot know its questions in advance (a randomized driver) answers them from SetAnswerer instead.
#include "platform/Prompt.h"

#include <QString>
#include <deque>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class ScriptedPrompt final : public Prompt {
public:
    struct Question {
        QWidget* Parent = nullptr;
        QString Title;
        QString Text;
        PromptButtons Buttons = PromptButtons::Ok;
        PromptIcon Icon = PromptIcon::None;
        PromptAnswer Answer = PromptAnswer::Ok; // what the script answered
    };

    explicit ScriptedPrompt(std::initializer_list<PromptAnswer> answers = {})
        : Queue(answers), Previous(InstalledPrompt()) {
        SetPrompt(this);
    }
    ~ScriptedPrompt() override { SetPrompt(Previous); }

    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    // Answers the Yes/No questions that find the queue empty, in place of No; they are then not
    // counted as unanswered. The function sees the question before its answer is filled in.
    using Answerer = std::function<PromptAnswer(const Question&)>;
    void SetAnswerer(Answerer answerer) { AnswerFromScript = std::move(answerer); }

    // Queues the answer to a later Yes/No question.
    void Enqueue(PromptAnswer answer) { Queue.push_back(answer); }

    // Every question asked so far, oldest first.
    const std::vector<Question>& Asked() const { return Questions; }
    // Yes/No questions that found the queue empty (and were answered No).
    int Unanswered() const { return UnansweredCount; }
    // Queued answers not used yet.
    std::size_t Pending() const { return Queue.size(); }
    // Forgets the questions asked so far (the queue stays).
    void ClearAsked() {
        Questions.clear();
        UnansweredCount = 0;
    }

    PromptAnswer Ask(QWidget* parent, const QString& title, const QString& text, PromptButtons buttons,
                     PromptIcon icon) override {
        PromptAnswer answer = PromptAnswer::Ok;
        if (buttons == PromptButtons::YesNo) {
            if (Queue.empty() && AnswerFromScript) {
                answer = AnswerFromScript(Question{parent, title, text, buttons, icon, PromptAnswer::No});
            } else if (Queue.empty()) {
                ++UnansweredCount;
                answer = PromptAnswer::No;
            } else {
                answer = Queue.front();
                Queue.pop_front();
            }
        }
        Questions.push_back(Question{parent, title, text, buttons, icon, answer});
        return answer;
    }

private:
    std::deque<PromptAnswer> Queue;
    std::vector<Question> Questions;
    Answerer AnswerFromScript;
    int UnansweredCount = 0;
    Prompt* Previous;
};
