#pragma once

// What every chip driver does with its section of the settings file, written once: save what the
// model holds, check the keys read from a file, and set the model from them as the user would. A
// chip's folder gives its PageSettings and four functions, found beside them: SettingsOf(model, kept),
// WriteSettings(page), ReadSettings(values, start) and ApplySettings(model, page). A field that holds no
// number (the IF, say) keeps the last good value, the one last saved or loaded.

#include <optional>
#include <variant>

#include "operation/chip_driver.h"
#include "settings/key_values.h"

template <typename ChipModel, typename Page>
class ChipWithSettings : public ChipDriver {
public:
    settings::KeyValues SaveSettings() const override {
        kept_ = SettingsOf(model_, kept_);
        return WriteSettings(kept_);
    }
    std::optional<settings::SettingError> CheckSettings(const settings::KeyValues& values) const override {
        return settings::ErrorOf(ReadSettings(values, Page{}));
    }
    void LoadSettings(const settings::KeyValues& values) override {
        kept_ = std::get<Page>(ReadSettings(values, Page{}));
        ApplySettings(model_, kept_);
    }

    ChipModel& Model() { return model_; }
    const ChipModel& Model() const { return model_; }
    // The settings last saved or loaded: what a field that holds no number keeps.
    const Page& KeptSettings() const { return kept_; }

protected:
    ChipModel model_;

private:
    mutable Page kept_;
};
