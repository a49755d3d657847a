#pragma once

// The tuning entry of a chip page, the same on every page: the divider, VCO and reception fields,
// the two arrows, Enter in a field, the input-mode buttons, the IF option and the IF field. A typed
// text becomes a number here and goes to the chip's tuner; the tuner's outcome comes back as the
// message the window gives for it, and the page's recompute shows what holds. Show() puts the tuner's
// state in the controls. The pages differ only in what their recompute writes.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "tuning/tuner.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace entry {

// The message of a refused entry, in the user's language; empty for an accepted one.
QString RefusalText(tuning::Refusal refusal);

std::string Text(const QLineEdit* edit);
QString Q(const std::string& text);
// A text the program writes is no longer the user's: the field is no longer marked changed.
void SetTextUnmodified(QLineEdit* edit, const std::string& text);
// The masked IF field's positions with the blanks at the end removed; inner blanks stay, so that
// "1 700" fails the conversion. (text() would drop every blank.)
std::string IfFieldText(const QLineEdit* field);

}  // namespace entry

struct TuningFields {
    QLineEdit* divider;
    QLineEdit* vco;
    QLineEdit* reception;
    QLineEdit* intermediate;
    QToolButton* up;
    QToolButton* down;
    QRadioButton* byDivider;
    QRadioButton* byVco;
    QRadioButton* byReception;
    QCheckBox* useIf;
    QGroupBox* ifGroup;
    QLabel* ifLabel1;
    QLabel* ifLabel2;
    QLabel* receptionLabel;
};

class TuningEntry : public QObject {
    Q_OBJECT

public:
    struct Page {
        std::function<void()> recompute;           // the page's RecalcFrequencies
        std::function<void(bool on)> ifControls;   // what else the IF option shows on this page
        bool recomputeAfterIfOption = false;       // the reception field follows the option at once
        bool recomputeOnIfExit = false;            // ... and a typed IF when its field is left
    };

    TuningEntry(QObject* parent, const TuningFields& fields, tuning::Tuner& tuner, Page page);

    // The handlers, under the names each page gives them.
    void DividerExit();
    void VcoExit();
    void ReceptionExit();
    void ArrowClick(QObject* sender);
    void KeyUp(uint16_t& key);
    void InputModeClick();
    void IfOptionClick();

    // The IF field's text to the tuner, as a recompute takes it: a text that is no number raises the
    // conversion error, and the tuner keeps what it had.
    void CommitIntermediate();
    // The IF option, the input mode and the IF as the tuner holds them; no handler is raised.
    void Show();

private:
    void Connect();
    void ShowIfOption();
    void ShowInputMode();
    void CommitPendingEntries();
    // Shows an outcome as the chain of handlers did: the divider it came to, the message, the recompute.
    void Show(const tuning::EntryOutcome& outcome, bool fromFrequency);

    TuningFields f_;
    tuning::Tuner& tuner_;
    Page page_;
};
