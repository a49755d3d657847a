// The window and its settings file: a window set from a file shows what was saved, as if it had been
// set by hand, and saves the same again; the file itself reads back what was written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "service/settings_file.h"
#include "lc72131/simulated_chip.h"
#include "support/separator_scope.h"
#include "support/window_test.h"
#include "widgets/radio_group.h"

namespace {

// Every setting of the window away from the start.
SettingsSections Changed() {
    // The sections map names to key/value strings as the file holds them; tests compare whole
    // saves against this, so every key the window saves must be listed here or equality fails.
    return {
        {"wiring", {{"ce", "D3"}, {"cl", "D4"}, {"di", "D5"}, {"do", "PE"}}},
        {"window", {{"page", "lm7001"}}},
        {"lc72131",
         {{"mode", "AMIN-2-40"}, {"step_khz", "5"}, {"divider", "4280"}, {"entry", "reception"},
          {"crystal_mhz", "4.5"}, {"crystal_correction", "true"}, {"crystal_khz", "4501.5"}, {"if", "true"},
          {"if_khz", "-455"}, {"bo1", "8hz"}, {"bo2", "low"}, {"bo3", "open"}, {"bo4", "low"}, {"io1", "low"},
          {"io2", "open"}, {"do_pin", "end-uc"}, {"unlock_width", "off"}, {"dead_zone", "C"},
          {"deadlock_clear", "true"}, {"gate_ms", "32"}, {"reduced_sensitivity", "true"}, {"monitoring", "true"},
          {"continuous_sending", "true"}, {"if_counter", "false"}}},
        {"lm7001",
         {{"input", "AM"}, {"step_khz", "25"}, {"divider", "2214"}, {"entry", "vco"}, {"if", "true"},
          {"if_khz", "450"}, {"bo1", "low"}, {"bo2", "open"}, {"bo3", "low"}, {"time_base", "true"},
          {"continuous_sending", "true"}}},
    };
}

// Each test gets a window built on its own simulated chip before it starts.
class SettingsWindowTest : public WindowTest {
protected:
    void SetUp() override { BuildWindow(chip); }

    // Numbers in the window use a comma while this scope lives, so shown texts read "21,4" and
    // "4501,5" while the sections keep "4.5" and "4501.5".
    SeparatorScope comma{','};
    SimulatedChip chip;
};

TEST_F(SettingsWindowTest, AWindowStartedFromTheFileShowsWhatWasSavedAndSavesItAgain) {
    form->LoadSettings(Changed());
    // The round trip must be exact: a key the window drops, renames or reformats breaks this
    // equality.
    EXPECT_EQ(form->SaveSettings(), Changed());

    Ui::MainForm& w = f();
    EXPECT_EQ(w.PageControl->currentWidget(), w.LM7001_TabSheet);
    // Wiring values become group indexes: ce D3 is item 3, and do PE is item 2 of its group.
    EXPECT_EQ(w.CE_RadioGroup->itemIndex(), 3);
    EXPECT_EQ(w.DO_RadioGroup->itemIndex(), 2);
    EXPECT_EQ(w.Mode_RadioGroup->itemIndex(), 1);
    EXPECT_EQ(w.Div_Label->text(), "Делитель") << "the mode's handler ran";
    EXPECT_EQ(w.DivMin_Label->text(), "272");
    EXPECT_EQ(w.Step_ComboBox->currentText(), "5");
    EXPECT_EQ(w.Divider_Edit->text(), "4280");
    // 4280 × 5 kHz = 21400 kHz, shown in MHz as 21,4.
    EXPECT_EQ(w.Freq_Edit->text(), "21,4");
    EXPECT_EQ(w.RXFreq_Edit->text(), "21,855") << "the IF option's reception field, with the IF below";
    // The entry "reception" checks the third input button, so only the reception field stays
    // editable.
    EXPECT_TRUE(w.InputMode_RadioButton3->isChecked());
    EXPECT_TRUE(w.RXFreq_Edit->isEnabled());
    EXPECT_FALSE(w.Freq_Edit->isEnabled());
    EXPECT_EQ(w.XTAL_Edit->text(), "4501,5");
    EXPECT_TRUE(w.XTAL_Edit->isEnabled()) << "crystal correction on";
    EXPECT_FALSE(w.RealFreq_Label->isHidden());
    EXPECT_EQ(w.IF_MaskEdit->text(), "-455");
    EXPECT_EQ(w.BO1_ComboBox->currentText(), "8 Hz out");
    EXPECT_EQ(w.IO1_ComboBox->currentText(), "Low");
    EXPECT_EQ(w.DOctrl_RadioGroup->itemIndex(), 2);
    EXPECT_TRUE(w.DeadLockClear_CheckBox->isChecked());
    EXPECT_EQ(w.GT_ComboBox->currentText(), "32 ms");
    // Continuous sending, over monitoring: the interlocks as after two clicks.
    EXPECT_TRUE(w.AutoSend_CheckBox->isChecked());
    EXPECT_TRUE(w.MonitorOn_CheckBox->isChecked());
    EXPECT_FALSE(w.MonitorOn_CheckBox->isEnabled());
    EXPECT_FALSE(w.Send_BitBtn->isEnabled());
    EXPECT_TRUE(form->SavedMonitorOn);
    EXPECT_FALSE(w.ActivateIFC_CheckBox->isChecked());
    // The LM7001 page.
    EXPECT_EQ(w.LM_Input_RadioGroup->itemIndex(), 1);
    EXPECT_EQ(w.LM_Divider_Edit->text(), "2214");
    // 2214 × 25 kHz = 55350 kHz, and the reception field is 55,35 − 0,45 (if_khz 450) = 54,9.
    EXPECT_EQ(w.LM_Freq_Edit->text(), "55,35");
    EXPECT_EQ(w.LM_RXFreq_Edit->text(), "54,9");
    EXPECT_TRUE(w.LM_InputMode_RadioButton2->isChecked());
    EXPECT_TRUE(w.LM_TB_CheckBox->isChecked());
    EXPECT_FALSE(w.LM_Send_BitBtn->isEnabled()) << "continuous sending";
    // Loading the file must raise no message or error to the user.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(errors.empty());
}

// A page put in front for the run (the simulated chip's) leaves the saved page as it was; a page the
// user picks is the one saved from then on.
TEST_F(SettingsWindowTest, APagePutInFrontForTheRunKeepsTheSavedPage) {
    // Each call saves afresh, so it reflects the page the window would write now.
    const auto savedPage = [this] { return form->SaveSettings().at("window").at("page"); };
    // The saved pages include "lc72131" itself, so a front page that matches the saved one is
    // covered too.
    for (const char* saved : {"lm7001", "settings", "lc72131"}) {
        SettingsSections sections = Changed();
        sections["window"]["page"] = saved;
        form->LoadSettings(sections);
        // This changes only the visible page and the front chip; the saved page read below must
        // stay the one loaded.
        form->PutInFrontForThisRun("lc72131");
        EXPECT_EQ(f().PageControl->currentWidget(), f().LC72131_TabSheet) << saved;
        EXPECT_EQ(&form->Chips().Front(), form->Chips().Find("lc72131")) << saved << ": the chip in front is ticked";
        EXPECT_EQ(savedPage(), saved);
    }
    // A page the user shows replaces the saved one; the setup tab is saved as "settings".
    f().PageControl->setCurrentWidget(f().Setup_TabSheet);
    EXPECT_EQ(savedPage(), "settings");
    f().PageControl->setCurrentWidget(f().LC72131_TabSheet);
    EXPECT_EQ(savedPage(), "lc72131") << "the user chose it";
}

TEST_F(SettingsWindowTest, TheFileReadsBackWhatWasWritten) {
    // An old file is removed first so that it cannot leak into the read-back.
    const QString path = QString::fromStdString(::testing::TempDir() + "lptsynth-settings-test.ini");
    QFile::remove(path);
    SettingsFile file(path);
    EXPECT_EQ(file.Write(Changed()).outcome, SettingsFile::Saved::Outcome::Written);
    const auto read = SettingsFile(path).Read();
    // The message after << is evaluated only on failure, so it reads the error text only when Read
    // returned one. The ASSERT also stops the test before std::get below could throw.
    ASSERT_TRUE(std::holds_alternative<SettingsSections>(read)) << std::get<QString>(read).toStdString();
    EXPECT_EQ(std::get<SettingsSections>(read), Changed());
    // The temporary file is removed so that later runs start clean.
    QFile::remove(path);
}

}  // namespace
