/*
 * Implements the backup and restore subcommands of the command-line tool. Each command first
 * checks its arguments, handing usage errors to RefuseArguments. It then keeps a OneLinePresenter
 * alive for the rest of the run, so messages from the backup code reach standard error as single
 * prefixed lines and questions get the cautious answer. Finally it calls the backup library and
 * prints one outcome line per vehicle on standard output, returning 0 or 1 from the results.
 */
#include "backup_command.h"

#include "backup/backup.h"
#include "cli_args.h"
#include "foundation/messages.h"

#include <algorithm>
#include <iostream>

namespace odavo::cli {

namespace fs = std::filesystem;

namespace {

// Messages go to standard error on one line each; a question gets the
// cautious answer (nobody is there to answer it).
class OneLinePresenter : public MessagePresenter {
public:
    // The presenter installs itself and remembers the previous one; the destructor restores it, so
    // instances must be destroyed in reverse order of creation, as stack objects are.
    explicit OneLinePresenter(std::string prefix) : m_prefix(std::move(prefix))
    {
        m_previous = CurrentMessagePresenter();
        SetMessagePresenter(this);
    }
    ~OneLinePresenter() override { SetMessagePresenter(m_previous); }

    int present(const Message& message) override
    {
        // Line breaks are flattened: '\r' is dropped, and '\n' becomes one space unless the line
        // is empty or already ends in a space. For example, "A\r\nB" and "A \nB" both become "A
        // B".
        std::string line;
        for (char c : message.text) {
            if (c == '\r')
                continue;
            if (c == '\n') {
                if (!line.empty() && line.back() != ' ')
                    line += ' ';
                continue;
            }
            line += c;
        }
        std::cerr << m_prefix << line << "\n";
        // With nobody present to answer, the reply is chosen from the message's buttons.
        return CautiousAnswer(message.buttons);
    }

private:
    std::string m_prefix;
    MessagePresenter* m_previous = nullptr;
};

std::string withoutTrailingSlash(std::string text)
{
    // A size greater than one keeps "/" intact as the root, while "data//" becomes "data".
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace

int RunBackup(const std::vector<std::string>& args)
{
    const std::string prefix = "odavo-cli backup: ";
    if (args.empty() || args.size() > 2) {
        return RefuseArguments(prefix, "gebruik: backup GEGEVENSMAP [BACKUPMAP]");
    }
    // Trailing slashes are stripped so the folder compares and prints the same however it was
    // typed.
    const fs::path data = withoutTrailingSlash(args[0]);
    std::error_code ec;
    if (!fs::is_directory(data, ec)) {
        return RefuseArguments(prefix, args[0] + " is geen map");
    }
    // The presenter is installed only after the argument checks, which write straight to standard
    // error.
    OneLinePresenter presenter(prefix);
    const fs::path configured = BackupFolderSetting();
    const fs::path folder = args.size() == 2 ? fs::path(withoutTrailingSlash(args[1])) : configured;
    // The comparison is lexical only; the file system is not consulted. For example, "b/../backup"
    // matches a configured "backup".
    const bool isConfigured = folder.lexically_normal() == configured.lexically_normal();
    // The error code from fs::absolute is not inspected.
    const BackupRun run = BackupVehicles(fs::absolute(data, ec), fs::absolute(folder, ec),
                                         BackupIntervalFor(false), isConfigured);
    for (const VehicleOutcome& v : run.vehicles) {
        switch (v.status) {
        case VehicleOutcome::Status::Done:
            std::cout << "gekopieerd: " << v.name << " (ID " << v.ident << ")\n";
            break;
        case VehicleOutcome::Status::Skipped:
            std::cout << "overgeslagen: " << v.name << ": " << v.reason << "\n";
            break;
        case VehicleOutcome::Status::Failed:
            std::cout << "mislukt: " << v.name << ": " << v.reason << "\n";
            break;
        }
    }
    // The two empty outcomes are told apart by run.ok: no vehicles found, or the run failed before
    // any vehicle.
    if (run.ok && run.vehicles.empty())
        std::cout << "geen voertuigen in " << data.string() << "\n";
    if (!run.ok && run.vehicles.empty())
        std::cout << "mislukt: geen back-up gemaakt in " << folder.string() << "\n";
    return run.complete() ? 0 : 1;
}

Command BackupCommand()
{
    return {
        "backup", "backup GEGEVENSMAP [BACKUPMAP]",
        "maakt een back-up van alle voertuigen van de gegevensmap (standaard in de ingestelde back-up map)",
        RunBackup};
}

int RunRestore(const std::vector<std::string>& args)
{
    const std::string prefix = "odavo-cli restore: ";
    // The option must be the second argument: either exactly BACKUPMAP --all, or BACKUPMAP --ident
    // N.
    const bool all = args.size() == 2 && args[1] == "--all";
    const bool one = args.size() == 3 && args[1] == "--ident";
    if (!all && !one) {
        return RefuseArguments(prefix, "gebruik: restore BACKUPMAP (--all | --ident N)");
    }
    OneLinePresenter presenter(prefix);
    const fs::path folder = withoutTrailingSlash(args[0]);
    std::vector<BackupRow> rows = ListBackups(folder);
    if (one) {
        // Rows are kept only when the source folder name equals N as text, so "07" does not match
        // a folder named "7".
        std::erase_if(rows, [&](const BackupRow& row) { return row.source.filename().string() != args[2]; });
        if (rows.empty()) {
            std::cout << "niet hersteld: geen back-up met ID " << args[2] << " in " << folder.string()
                      << "\n";
            return 1;
        }
    } else if (rows.empty()) {
        std::cout << "niet hersteld: geen back-ups in " << folder.string() << "\n";
        return 1;
    }
    bool everything = true;
    for (const BackupRow& row : rows) {
        const std::string id = row.source.filename().string();
        // Each row is restored in turn, and a failure does not stop the rest; everything records
        // whether any row failed.
        const RestoreOutcome out = RestoreBackupRow(row, false, {});
        if (out.restored) {
            std::cout << "hersteld: " << row.carName << " (ID " << id << ") naar " << out.target.string()
                      << "\n";
        } else {
            std::cout << "niet hersteld: " << row.carName << " (ID " << id << "): " << out.reason << "\n";
            everything = false;
        }
    }
    return everything ? 0 : 1;
}

Command RestoreCommand()
{
    return {"restore", "restore BACKUPMAP (--all | --ident N)",
            "zet alle back-ups, of die in submap N, terug naar hun oorspronkelijke plaats", RunRestore};
}

} // namespace odavo::cli
