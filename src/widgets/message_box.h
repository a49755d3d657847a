#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Box types, indexed by message kind 0..3: a plain box, a warning, an error, an information.
enum class MessageBoxType { Custom, Warning, Error, Information };
MessageBoxType MessageBoxTypeForKind(int32_t kind);
// Title of the box for a kind: the application's title for kind 0, then "Warning", "Error", "Information".
QString MessageBoxTitleForKind(int32_t kind);

// The warning box: a sound, then a modal box with one "OK" (answering Enter and Escape) that
// returns when the user has closed it. Every validation message of the program uses kind 1.
void ShowMessageKind(int32_t kind, const QString& text);

// The error box of an error that escaped a handler: stop icon, the application's title, "OK".
// A "." is appended to the message when its last character comes after "." in the code table.
void ShowErrorBox(const QString& message);
QString ErrorBoxText(const QString& message);

// The application's title: the executable's name without folder and extension.
QString ApplicationTitle();

// Tests replace the modal boxes with these; an empty function brings the real boxes back.
void SetMessagePresenter(std::function<void(int32_t, const QString&)> presenter);
void SetErrorPresenter(std::function<void(const QString&)> presenter);
