#pragma once
// Bringing a working copy back over the database file it was made of, so that
// no moment of the close leaves the only good copy of the data missing or
// partial: the copy goes to a new file beside the target, is flushed to the
// disk and then renamed over the target; only then the busy file and the
// working copy go. A kill at any point leaves either the old target with the
// busy file still naming the working copy (the next open takes it over) or
// the new target.

#include <QString>

#include <functional>

enum class TWorkingCopyReturnStep {
    wrsCopyFlushed,     // the new file beside the target holds the working copy, on disk
    wrsRenamed,         // the target is the working copy's content
    wrsBusyFileDeleted, // the database file is free again
    wrsWorkingCopyDeleted
};

// Raises ETraxoError naming the files and the system's text when a step fails;
// the busy file then still names the working copy and the target is unchanged
// (or complete). aAfterStep, when given, is called after each step.
void ReturnWorkingCopy(const QString &aWorkingCopy, const QString &aTarget, const QString &aBusyPath,
                       const std::function<void(TWorkingCopyReturnStep)> &aAfterStep = {});
