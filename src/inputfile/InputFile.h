#pragma once
// The kernel's input file of one run: a fixed header, the sections in their
// fixed order, a fixed footer. Created for one write:
//
//   TInputFile file(dm, runID, InputFilePath(dbPath, runID, false), RunDir(dbPath, runID));
//   file.WriteInputFile();

#include "Section.h"

#include <memory>
#include <vector>

class TInputFile
{
public:
    static constexpr const char *ClassName = "TInputFile";
    // The application title in the header and footer.
    static constexpr const char *ApplicationTitle = "TRAXOVADOS";

    // Both paths must be non-empty (after trimming blanks).
    TInputFile(TdmVados &aDM, int aRunID, const QString &aInputDirFileNameExt, const QString &aOtherIODir);
    ~TInputFile();
    TInputFile(const TInputFile &) = delete;
    TInputFile &operator=(const TInputFile &) = delete;

    // Creates or overwrites the file and writes it completely; the file is
    // closed on every path. A file that cannot be written raises EInOutError
    // "Cannot access file ..."; a section's error passes through unchanged,
    // with the lines before it kept in the file. Overrides of the run that
    // cannot be used are refused first, before any file is touched.
    void WriteInputFile();

    // The sections in writing order.
    const std::vector<std::unique_ptr<TSection>> &Sections() const { return FSections; }

    // The header lines, up to and including the empty line before the first section.
    static QStringList HeaderLines();
    static QStringList FooterLines();

private:
    TdmVados &FDM;
    int FRunID;
    QString FInputDirFileNameExt;
    QString FOtherIODir;
    std::vector<std::unique_ptr<TSection>> FSections;
};
