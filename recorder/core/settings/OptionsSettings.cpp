/*
 * Reads the three Options values from the settings store into the globals and writes them back at
 * save time. Text is converted both ways with the user's decimal separator. In LoadSettings, a
 * conversion error or unusable hours is reported once, all three values reset to defaults, and
 * loadFailed_ is set. That flag then stops SaveSettings from writing over the stored text.
 */
#include "core/settings/OptionsSettings.h"

#include <cmath>
#include <cstdint>

#include "core/ErrorCodes.h"
#include "common/RuntimeErrors.h"
#include "core/SettingText.h"
#include "common/RuntimeError.h"

namespace tavrin {

OptionsSettings::OptionsSettings(SettingsStore& store, modGlobas& globals, ErrorReporter& errors,
                                 char decimalSeparator)
    : store_(store), globals_(globals), errors_(errors), decimalSeparator_(decimalSeparator) {}

void OptionsSettings::LoadSettings() {
    // Cleared first, so a later load that succeeds lets saving resume.
    loadFailed_ = false;
    int32_t failure = 0;
    try {
        globals_.ComPortNumber = textToInteger(
            store_.GetSetting(kSection, "ComPortNumber", std::to_string(kDefaultComPortNumber)),
            decimalSeparator_);
        globals_.LogOn = textToBoolean(
            store_.GetSetting(kSection, "DataLogging", booleanToText(kDefaultLogOn)), decimalSeparator_);
        globals_.DataFileSizeHours = textToDouble(
            store_.GetSetting(kSection, "DataFileSizeHours",
                              doubleToText(kDefaultDataFileSizeHours, decimalSeparator_)),
            decimalSeparator_);
        // Thrown into the handler below, so bad hours take the same report-and-default path as
        // text that fails to convert.
        if (!isUsableDataFileSizeHours(globals_.DataFileSizeHours)) {
            throw pelomar::RuntimeError(pelomar::core::err::kInvalidProcedureCall);
        }
        return;
    } catch (const pelomar::RuntimeError& e) {
        failure = e.number();
    } catch (...) {
        // An exception that is not a run-time error is reported with the file access error number.
        failure = pelomar::core::err::kPathFileAccessError;
    }
    loadFailed_ = true;
    errors_.HandelError(code::kSettingsUnreadable, pelomar::core::errorText(failure));
    SetDefaultSettings();
}

bool OptionsSettings::isUsableDataFileSizeHours(double hours) {
    constexpr double kMsPerHour = 3600000.0;
    if (!std::isfinite(hours)) return false;
    // Example: 24 hours is 86,400,000 ms, which passes. 600 hours is 2,160,000,000 ms, which
    // exceeds INT32_MAX (2,147,483,647) and fails. Anything under 20,000 ms (about 0.0056 hours)
    // also fails.
    const double ms = hours * kMsPerHour;
    return ms >= kBackupIntervalMs && ms + kBackupIntervalMs <= static_cast<double>(INT32_MAX);
}

void OptionsSettings::SaveSettings() {
    if (loadFailed_) return;
    store_.SaveSetting(kSection, "ComPortNumber", std::to_string(globals_.ComPortNumber));
    store_.SaveSetting(kSection, "DataLogging", booleanToText(globals_.LogOn));
    store_.SaveSetting(kSection, "DataFileSizeHours",
                       doubleToText(globals_.DataFileSizeHours, decimalSeparator_));
}

void OptionsSettings::applyDefaults(modGlobas& globals) {
    globals.ComPortNumber = kDefaultComPortNumber;
    globals.LogOn = kDefaultLogOn;
    globals.DataFileSizeHours = kDefaultDataFileSizeHours;
}

}  // namespace tavrin
