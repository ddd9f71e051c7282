// Opens a reminder window for a throw-away vehicle, so the windows can be
// looked at on a real or virtual display:
//   reminder_windows_preview list|add|warning
#include "reminders/add_reminder_window.h"
#include "reminders/reminder_list_window.h"
#include "reminders/reminder_warning_window.h"
#include "reminders/reminders.h"
#include "store/record_file.h"
#include "preview_support.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>
#include <QListWidget>

#include <string>

// Writes three reminders for a scratch vehicle, then opens the window that the first argument
// names. Without an argument it opens the list.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);
    const std::string what = argc > 1 ? argv[1] : "list";

    // The scratch folder lives until main returns, so the reminders file exists for as long as the
    // window runs.
    const odavo::preview::ScratchFolder scratch;
    const std::filesystem::path folder = scratch.folder("Golf");
    // Each call appends one encoded record to the reminders file, so the records keep the order of
    // the calls. An active reminder is stored as -1 and an inactive one as 0.
    auto add = [&](const std::string& text, std::int16_t kind, std::int32_t reading, odavo::DateRecord date,
                   const std::string& weekday, bool active) {
        odavo::ReminderRecord r;
        r.text = text;
        r.triggerKind = kind;
        r.triggerReading = reading;
        r.triggerDate = date;
        r.weekday = weekday;
        r.active = active ? -1 : 0;
        odavo::AppendRecord(odavo::RemindersFile(folder), 394, r.encode());
    };
    // The first reminder uses trigger kind 0 with a reading of 15000. The other two use kind 1
    // with a date and a weekday.
    add("Kleine onderhoudsbeurt", 0, 15000, {}, "", true);
    add("APK", 1, 0, {14, 3, 5}, "maandag", true);
    // Its long text and its inactive state show how the windows handle both cases.
    add("Banden wisselen voor de winter, en daarna meteen de ruitenwissers en de accu laten nakijken", 1, 0,
        {1, 10, 4}, "vrijdag", false);

    if (what == "warning") {
        odavo::TriggeredReminder r;
        r.description = "Volkswagen Golf 1.6";
        r.licencePlate = "AB-12-CD";
        r.location = folder.string();
        r.trigger = "15000 km";
        r.text = "Kleine onderhoudsbeurt";
        odavo::ReminderWarningWindow window(r);
        window.show();
        return app.exec();
    }
    if (what == "add") {
        odavo::AddReminderWindow window(folder, false);
        window.show();
        return app.exec();
    }
    odavo::ReminderListWindow window(folder, false);
    // Row 1 selects the second reminder, the date-triggered one.
    window.list()->setCurrentRow(1);
    window.show();
    return app.exec();
}
