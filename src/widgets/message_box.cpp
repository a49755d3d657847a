#include "widgets/message_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <stdexcept>

namespace {

std::function<void(int32_t, const QString&)>& MessagePresenter() {
    static std::function<void(int32_t, const QString&)> presenter;
    return presenter;
}

std::function<void(const QString&)>& ErrorPresenter() {
    static std::function<void(const QString&)> presenter;
    return presenter;
}

QMessageBox::Icon IconFor(MessageBoxType type) {
    switch (type) {
        case MessageBoxType::Warning: return QMessageBox::Warning;
        case MessageBoxType::Error: return QMessageBox::Critical;
        case MessageBoxType::Information: return QMessageBox::Information;
        case MessageBoxType::Custom: break;
    }
    return QMessageBox::NoIcon;
}

void ShowModalBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(icon, title, text, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    if (owner != nullptr) {
        box.setFont(owner->font());  // the window's font, whatever the desktop gives message boxes
    }
    QPushButton* ok = box.addButton(QMessageBox::Ok);  // the platform's "OK", in the user's language
    ok->setIcon(QIcon());
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void CheckKind(int32_t kind) {
    if (kind < 0 || kind > 3) {
        throw std::out_of_range("message kind must be 0..3");
    }
}

}  // namespace

MessageBoxType MessageBoxTypeForKind(int32_t kind) {
    CheckKind(kind);
    static constexpr std::array<MessageBoxType, 4> types = {MessageBoxType::Custom, MessageBoxType::Warning,
                                                            MessageBoxType::Error, MessageBoxType::Information};
    return types[static_cast<size_t>(kind)];
}

QString MessageBoxTitleForKind(int32_t kind) {
    switch (MessageBoxTypeForKind(kind)) {
        // The platform's titles: English as Qt writes them, Russian from lptsynth_ru.ts.
        case MessageBoxType::Warning: return QCoreApplication::translate("MessageBox", "Warning");
        case MessageBoxType::Error: return QCoreApplication::translate("MessageBox", "Error");
        case MessageBoxType::Information: return QCoreApplication::translate("MessageBox", "Information");
        case MessageBoxType::Custom: break;
    }
    return ApplicationTitle();
}

QString ApplicationTitle() {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("lptsynth") : QFileInfo(path).completeBaseName();
}

void ShowMessageKind(int32_t kind, const QString& text) {
    const MessageBoxType type = MessageBoxTypeForKind(kind);
    if (MessagePresenter()) {
        MessagePresenter()(kind, text);
        return;
    }
    // Linux has one bell for all four sounds of the kinds.
    QApplication::beep();
    ShowModalBox(IconFor(type), MessageBoxTitleForKind(kind), text);
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + QLatin1Char('.');
    }
    return message;
}

void ShowErrorBox(const QString& message) {
    const QString text = ErrorBoxText(message);
    if (ErrorPresenter()) {
        ErrorPresenter()(text);
        return;
    }
    ShowModalBox(QMessageBox::Critical, ApplicationTitle(), text);
}

void SetMessagePresenter(std::function<void(int32_t, const QString&)> presenter) {
    MessagePresenter() = std::move(presenter);
}

void SetErrorPresenter(std::function<void(const QString&)> presenter) { ErrorPresenter() = std::move(presenter); }
