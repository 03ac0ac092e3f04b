// disk.dialogbox.folder(owner, title, new style, start folder, show files, edit box)
// disk.dialogbox.open(title, folder, filter array, default extension, file, several files)
// disk.dialogbox.save(title, folder, filter array, default extension, file)
// disk.dialogbox.save.getfilter()        the filter (from 1) chosen in the last saved dialog,
//                                        0 before any
// The filter array holds descriptions and patterns in turn: "Images", "*.bmp;*.jpg", "All",
// "*.*"; a description left without a pattern stands for every file. Chosen paths come back
// with "/" between folders, several files joined with "^^"; a cancelled dialog gives nothing.
// With ZOV_FILEDIALOG in the environment no dialog shows: what it asks is printed on standard
// error and the variable's value is the answer (empty: cancelled).
#include "desktop.h"
#include "disk_keywords.h"
#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "qt_text.h"

#include <QFileDialog>
#include <cstdio>
#include <cstdlib>

namespace zov {
namespace {

constexpr std::size_t kMaxResultLength = 256000;

struct FileDialogState {
    int lastSaveFilter = 0; // 0 before any save dialog was answered
};

// What a script asks of a file dialog.
struct DialogRequest {
    const char* kind;
    QString title;
    QString folder;
    QStringList filters; // as the dialog takes them: "Images (*.bmp *.jpg)"
    QString defaultExtension;
    QString file;
};

std::string scriptText(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// Pairs of description and pattern from the script's array; ";" between patterns becomes the
// dialog's blank.
QStringList filtersOfArray(Engine& engine, const std::string& name) {
    const int number = name.empty() ? -1 : engine.variables.find(name);
    if (number < 0) return {};
    const std::vector<std::string>& elements = engine.variables[number].elements;
    QStringList filters;
    for (std::size_t i = 0; i < elements.size(); i += 2) {
        const std::string& description = elements[i];
        const std::string pattern = i + 1 < elements.size() ? elements[i + 1] : "*";
        if (description.empty() && pattern.empty()) continue;
        filters << qtText(description) + QStringLiteral(" (") +
                       qtText(pattern).replace(u';', u' ') + u')';
    }
    return filters;
}

DialogRequest requestOf(Engine& engine, const Statement& statement, const char* kind) {
    const Args& args = statement.args;
    QString extension = qtText(args.text(3));
    if (extension.startsWith(u'.')) extension.remove(0, 1);
    return {
        kind,      qtText(args.text(0)), qtText(args.text(1)), filtersOfArray(engine, args.text(2)),
        extension, qtText(args.text(4))};
}

// The answer of ZOV_FILEDIALOG, after printing the request; nothing when it is not set.
std::optional<std::string> unattendedAnswer(const DialogRequest& request) {
    const char* answer = std::getenv("ZOV_FILEDIALOG");
    if (!answer) return std::nullopt;
    std::fprintf(stderr, "zov-filedialog: %s | %s | %s | %s | %s\n", request.kind,
                 scriptText(request.title).c_str(), scriptText(request.folder).c_str(),
                 scriptText(request.filters.join(QStringLiteral(";;"))).c_str(),
                 scriptText(request.file).c_str());
    std::fflush(stderr);
    return std::string(answer);
}

QWidget* mainWindow(Engine& engine) {
    Desktop& desktop = desktopOf(engine);
    return desktop.inUse(0) ? desktop.table[0].form : nullptr;
}

// Shows the dialog modal to its window; the chosen paths, or none when it was cancelled.
QStringList runDialog(QFileDialog& dialog, const DialogRequest& request) {
    dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    if (!request.filters.isEmpty()) dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.file.isEmpty()) dialog.selectFile(request.file);
    if (dialog.parentWidget()) dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

// The paths joined with "^^", while the whole stays within the result's limit.
CommandResult joinedPaths(const QStringList& paths) {
    if (paths.isEmpty()) return std::nullopt;
    std::string joined = scriptText(paths.first());
    for (qsizetype i = 1; i < paths.size(); ++i) {
        const std::string path = scriptText(paths[i]);
        if (joined.size() + 2 + path.size() > kMaxResultLength) break;
        joined += "^^" + path;
    }
    return joined;
}

CommandResult answered(const std::string& answer) {
    if (answer.empty()) return std::nullopt;
    return answer;
}

CommandResult openDialog(Engine& engine, Statement& statement) {
    const DialogRequest request = requestOf(engine, statement, "open");
    if (const auto answer = unattendedAnswer(request)) return answered(*answer);
    QFileDialog dialog(mainWindow(engine));
    dialog.setFileMode(statement.args.flag(5) ? QFileDialog::ExistingFiles
                                              : QFileDialog::ExistingFile);
    return joinedPaths(runDialog(dialog, request));
}

CommandResult saveDialog(Engine& engine, Statement& statement) {
    const DialogRequest request = requestOf(engine, statement, "save");
    int& lastFilter = stateOf<FileDialogState>(engine).lastSaveFilter;
    if (const auto answer = unattendedAnswer(request)) {
        if (!answer->empty()) lastFilter = 1; // an answered dialog keeps its first filter
        return answered(*answer);
    }
    QFileDialog dialog(mainWindow(engine));
    dialog.setAcceptMode(QFileDialog::AcceptSave); // asks before replacing a file
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList chosen = runDialog(dialog, request);
    if (chosen.isEmpty()) return std::nullopt;
    lastFilter = static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())) + 1;
    return scriptText(chosen.first());
}

CommandResult lastSaveFilter(Engine& engine, Statement&) {
    return IntToText(stateOf<FileDialogState>(engine).lastSaveFilter);
}

// The owner is the window the first argument designates, none when it is empty.
CommandResult folderDialog(Engine& engine, Statement& statement) {
    const Args& args = statement.args;
    const DialogRequest request{"folder", qtText(args.text(1)), qtText(args.text(3)), {}, {}, {}};
    if (const auto answer = unattendedAnswer(request)) return answered(*answer);
    Desktop& desktop = desktopOf(engine);
    const int owner = args.text(0).empty() ? -1 : desktop.resolveWindow(args.text(0));
    QFileDialog dialog(owner < 0 ? nullptr : desktop.table[static_cast<std::size_t>(owner)].form);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, !args.flag(4));
    // The new-style and edit-box switches have nothing to change: the dialog always has both.
    return joinedPaths(runDialog(dialog, request));
}

// "save.getfilter" reads the last filter; "save" followed by any other word shows the dialog.
CommandResult saveKeywords(Engine& engine, Statement& statement) {
    if (statement.words[3] == "getfilter") return lastSaveFilter(engine, statement);
    return saveDialog(engine, statement);
}

} // namespace

std::span<const CommandEntry> diskDialogKeywords() {
    static constexpr CommandEntry keywords[] = {
        {"folder", folderDialog},
        {"open", openDialog},
        {"save", saveKeywords},
    };
    return keywords;
}

} // namespace zov
