#include "platform/EditBoxExits.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <utility>

bool IsEnterKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

char16_t TypedCharacter(const QKeyEvent& key) {
    if (IsEnterKey(key))
        return EnterCharacter;
    return key.text().isEmpty() ? u'\0' : key.text()[0].unicode();
}

EditBoxExits::EditBoxExits(QObject* parent, LeaveHandler leave, KeyHandler key)
    : QObject(parent), Leave(std::move(leave)), Key(std::move(key)) {}

void EditBoxExits::Watch(QLineEdit* box) {
    box->installEventFilter(this);
}

void RefuseText(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void EditBoxExits::Refuse(QLineEdit* box) {
    const QScopedValueRollback<bool> refusing(Refusing, true);
    RefuseText(box);
}

bool EditBoxExits::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        return Key(box, *static_cast<QKeyEvent*>(event));
    if (event->type() != QEvent::FocusOut || Refusing)
        return QObject::eventFilter(watched, event);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return QObject::eventFilter(watched, event);
    static_cast<QObject*>(box)->event(event);
    Leave(box);
    return true; // the box has had its focus-out already
}
