// File choosers through one replaceable function, as message boxes go through theirs, so tests
// choose files without a dialog.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind;
    std::string caption;
    std::string folder;  // where the dialog starts
    std::string filter;  // "Settings files (*.json);;All files (*)"

    bool operator==(const FileDialogRequest&) const = default;
};

// The chosen file's path; empty when the user cancelled.
using FileChooser = std::function<std::string(const FileDialogRequest&)>;

// Asks through the current chooser and returns once the user has chosen or cancelled.
std::string ChooseFile(const FileDialogRequest& request);

// Installs `chooser` and returns the one it replaces; an empty chooser brings back the real
// dialogs.
FileChooser ReplaceFileChooser(FileChooser chooser);

}  // namespace platform
