#pragma once
// The windows' rule for their edit boxes. Leaving a box hands it to its window's handler, and so
// does Enter (character 13) typed in it; a text that the handler refuses is selected whole and the
// box keeps the focus, without a message. A switch to another window or the opening of a menu
// does not leave a box.
#include <QObject>
#include <functional>

class QKeyEvent;
class QLineEdit;

inline constexpr char16_t EnterCharacter = 13;

// Enter: the Return key or the keypad's Enter.
bool IsEnterKey(const QKeyEvent& key);
// The character a key press types, as a box's KeyPress handler receives it: 13 for Enter, the
// first character of its text otherwise (a control character included), 0 for a key without text.
char16_t TypedCharacter(const QKeyEvent& key);

// The refusal itself: the box takes the focus and its whole text is selected.
void RefuseText(QLineEdit* box);

class EditBoxExits : public QObject {
public:
    // The box being left, called after the box has finished its own focus-out (which drops its
    // selection), so that a refusal's selection stays.
    using LeaveHandler = std::function<void(QLineEdit* box)>;
    // A key pressed in the box; true when it goes no further (the box does not see it).
    using KeyHandler = std::function<bool(QLineEdit* box, const QKeyEvent& key)>;

    EditBoxExits(QObject* parent, LeaveHandler leave, KeyHandler key);

    void Watch(QLineEdit* box);

    // RefuseText for a watched box: the box that the focus leaves for it is not being left by the
    // user and does not judge its text meanwhile, or two refused boxes would hand the focus to
    // each other for ever.
    void Refuse(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LeaveHandler Leave;
    KeyHandler Key;
    bool Refusing = false;
};
