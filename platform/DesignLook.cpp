#include "platform/DesignLook.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

QFont DesignFont(const QString& family, int pixelSize, bool bold) {
    InstallFontSubstitutes();
    QFont font(FamilyAtHand(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}
