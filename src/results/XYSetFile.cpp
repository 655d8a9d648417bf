/*
 * Translates the choices in a TXYSetSelection into the command lines of a graph set file and
 * writes them to the run folder. XYSetFileLines writes the opening commands and template axes,
 * then lets either the profile or the time-series helper append the data lines. That helper also
 * collects titles, axis texts and legend in TGraphTexts, because these are written after the data.
 * Conflicting selections raise an error while the lines are being built, before the file is
 * touched.
 */
#include "XYSetFile.h"

#include "Exceptions.h"
#include "ExecutablePaths.h"
#include "TextFiles.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{

// Prefix of the internal errors raised here for mixed variables and unknown profile names;
// WriteTextLines receives it too.
const QString Where = QStringLiteral("TfrmDetailedOutputGraphs2.CreateXYSetFile");

[[noreturn]] void RaiseMixed()
{
    throw ETraxoError(Where + QStringLiteral(" : internal error"));
}

// An empty division tells the graph program to choose it from the data.
QString Division(const QString &aValue)
{
    return aValue.isEmpty() ? QStringLiteral("!") : aValue;
}

QString AxisLine(const QString &aCommand, const QString &aMin, const QString &aMax, const QString &aMajor,
                 const QString &aMinor)
{
    // The texts are filled in by one arg() call, so a percent sign in a template value is not
    // taken for a placeholder. Minimum 0, maximum 10 and two empty divisions give "x_axis 0 10 !
    // !".
    return QStringLiteral("%1 %2 %3 %4 %5").arg(aCommand, aMin, aMax, Division(aMajor), Division(aMinor));
}

// The single checked substance when the graph needs one.
QString GraphSubstance(const TXYSetSelection &aSelection)
{
    // Compound and profile variables put the substance into their data lines. For other variables
    // the check list is ignored, so even two checked substances raise no error.
    const bool needsSubstance =
        std::any_of(aSelection.Variables.begin(), aSelection.Variables.end(),
                    [](const TXYSetVariable &v) { return IsYes(v.IsCompound) || IsYes(v.IsVertProf); });
    if (!needsSubstance)
        return QString();
    QString substance;
    bool found = false;
    for (const TXYCheckItem &item : aSelection.Substances) {
        if (!item.Checked)
            continue;
        if (found)
            throw ETraxoError(QStringLiteral("Internal error: more than one substance selected"));
        substance = item.Text;
        found = true;
    }
    // Still empty when nothing is checked; that case raises no error here.
    return substance;
}

QString LegendEntry(const QString &aDescription, const QString &aUnit)
{
    // The leading blank lets entries be appended directly to the word "legend", as in "legend
    // 'Temperature (C)'".
    return QStringLiteral(" '%1 (%2)'").arg(aDescription, aUnit);
}

// The text lines that follow the data lines, in the order they are written; blank ones are left out.
struct TGraphTexts {
    // T2 can be filled by both kinds of graph, X by time series, A and Y by profiles. What stays
    // empty is skipped when the lines are written.
    QString T2, X, A, Y;
    QString L = QStringLiteral("legend");
};

void AddProfileLines(const TXYSetSelection &aSelection, const QString &aFile, const QString &aSubstance,
                     QStringList &aLines, TGraphTexts &aTexts)
{
    // An empty list is something the user can mend, so it gets its own message; a list with no
    // checked date is reported as an internal error below.
    if (aSelection.Dates.empty())
        throw ETraxoError(QStringLiteral(
            "No dates for vertical profiles were found, please provide one or more dates and run again."));
    // The first checked date wins; later checked ones are not looked at.
    const auto checked = std::find_if(aSelection.Dates.begin(), aSelection.Dates.end(),
                                      [](const TXYCheckItem &item) { return item.Checked; });
    const QString date = checked == aSelection.Dates.end() ? QString() : checked->Text;
    if (date.isEmpty())
        throw ETraxoError(QStringLiteral("Internal error"));
    aTexts.T2 = QStringLiteral("title_2 'Profile at %1'").arg(date);
    aTexts.Y = QStringLiteral("y1_text Depth (m)");
    // When the template supplies the y axis, XYSetFileLines has already written its y1_axis line,
    // and a computed one would follow it and compete with it.
    const bool computedAxis = !aSelection.Template || !IsYes(aSelection.Template->YUse);
    for (const TXYSetVariable &variable : aSelection.Variables) {
        if (!IsYes(variable.IsVertProf))
            RaiseMixed();
        aTexts.L += LegendEntry(variable.DescriptionNormal, variable.UnitXYNormal);
        if (computedAxis)
            aTexts.A = QStringLiteral("y1_axis %1 0 ! ! ! !").arg(aSelection.ProfileDepth, 0, 'f', 2);
        // For file 12.out, conversion 1, variable TEM_VPRF, substance S and date 01-May-2001 the
        // line reads "data 12.out 1*$7 -1.0*$4 3 Profile_S 2 01-May-2001". The variable's values
        // come from its own column, the vertical position from column 4 with its sign turned.
        aLines << QStringLiteral("data %1 %2*$%3 -1.0*$4 3 Profile_%4 2 %5")
                      .arg(aFile, variable.Conversion)
                      .arg(VertProfColumn(variable.VariableName))
                      .arg(aSubstance, date);
    }
}

void AddTimeSeriesLines(const TXYSetSelection &aSelection, const QString &aFile, const QString &aSubstance,
                        QStringList &aLines, TGraphTexts &aTexts)
{
    aTexts.X = QStringLiteral("x_text ") + aSelection.DateAxisLabel;
    for (const TXYSetVariable &variable : aSelection.Variables) {
        if (IsYes(variable.IsVertProf))
            RaiseMixed();
        // A compound's series is named after variable and substance, such as "CONLIQ_S"; others
        // carry the variable name alone.
        const QString name = IsYes(variable.IsCompound)
                                 ? QStringLiteral("%1_%2").arg(variable.VariableName, aSubstance)
                                 : variable.VariableName;
        const QString description =
            aSelection.PrintCumulatives ? variable.DescriptionCumulative : variable.DescriptionNormal;
        const QString unit = aSelection.PrintCumulatives ? variable.UnitXYCumulative : variable.UnitXYNormal;
        // Anything but "NO" counts as a depth variable, an empty flag included.
        if (variable.HasDepth.compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0) {
            // The legend of a depth variable lists just depths, so its description and unit go
            // into the second title. The first variable starts that title and further ones are
            // added after a comma.
            aTexts.T2 += aTexts.T2.isEmpty()
                             ? QStringLiteral("title_2 Depth variable(s): %1 (%2)").arg(description, unit)
                             : QStringLiteral(", %1 (%2)").arg(description, unit);
            for (size_t i = 0; i < aSelection.Depths.size(); ++i) {
                if (!aSelection.Depths[i].Checked)
                    continue;
                aTexts.L += QStringLiteral(" '%1 m'").arg(aSelection.Depths[i].Text);
                // The column follows the position among all depths, checked or not, so the index
                // must not be replaced by a count of checked ones. With only the third depth
                // checked, i is 2 and the line reads column $6.
                aLines << QStringLiteral("data %1 1 %2*$%3 3 %4")
                              .arg(aFile, variable.Conversion)
                              .arg(i + 4)
                              .arg(name);
            }
        } else {
            aTexts.L += LegendEntry(description, unit);
            // Without depths there is a single value column, $4, the same one that the first depth
            // of a depth variable uses.
            aLines << QStringLiteral("data %1 -2191+$1 %2*$4 3 %3 1 +2191")
                          .arg(aFile, variable.Conversion, name);
        }
    }
}

} // namespace

bool IsYes(const QString &aFlag)
{
    return aFlag.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

int VertProfColumn(const QString &aVariableName)
{
    static const std::array<std::pair<const char *, int>, 8> Columns = {{{"THETA_VPRF", 5},
                                                                         {"PREHEA_VPRF", 6},
                                                                         {"TEM_VPRF", 7},
                                                                         {"CONSYS_VPRF", 8},
                                                                         {"CONSYSEQL_VPRF", 9},
                                                                         {"CONSYSNEQ_VPRF", 10},
                                                                         {"CONLIQ_VPRF", 11},
                                                                         {"CONGAS_VPRF", 12}}};
    // The table holds upper-case names, so the name is raised to upper case once and then compared
    // exactly.
    const QString name = aVariableName.toUpper();
    for (const auto &[variable, column] : Columns)
        if (name == QLatin1String(variable))
            return column;
    throw ETraxoError(Where + QStringLiteral(" : internal error"));
}

QStringList XYSetFileLines(const TXYSetSelection &aSelection)
{
    const QString file = aSelection.OutFileName.isEmpty() ? QStringLiteral("%1.out").arg(aSelection.RunID)
                                                          : aSelection.OutFileName;
    QStringList lines{QStringLiteral("escape=^"), QStringLiteral("open_graph"),
                      QStringLiteral("no_legendbox"), QStringLiteral("legend_columns 1")};
    if (const auto &t = aSelection.Template) {
        if (IsYes(t->XUse))
            lines << AxisLine(QStringLiteral("x_axis"), t->XMin, t->XMax, t->XMajorDiv, t->XMinorDiv);
        if (IsYes(t->YUse))
            lines << AxisLine(QStringLiteral("y1_axis"), t->Y1Min, t->Y1Max, t->Y1MajorDiv, t->Y1MinorDiv);
    }
    const QString substance = GraphSubstance(aSelection);
    // A parent code of "NO", in any letter case, stands for no substance and leaves its place in
    // the title empty.
    const QString parent = aSelection.ParentCode.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0
                               ? QString()
                               : aSelection.ParentCode;
    // All four values go into one arg() call, so a run name that contains "%3" is printed as it is
    // and does not swallow the parent code.
    const QString t1 =
        QStringLiteral("title_1 Run %1: \"%2\", substance code of parent: %3, substance code for graph: %4")
            .arg(QString::number(aSelection.RunID), aSelection.RunName, parent, substance);
    TGraphTexts texts;
    // One profile variable is enough to choose the profile graph. A selection that mixes both
    // kinds thus ends in AddProfileLines, which raises at the first variable that is not a
    // profile.
    const bool profile = std::any_of(aSelection.Variables.begin(), aSelection.Variables.end(),
                                     [](const TXYSetVariable &v) { return IsYes(v.IsVertProf); });
    if (profile)
        AddProfileLines(aSelection, file, substance, lines, texts);
    else
        AddTimeSeriesLines(aSelection, file, substance, lines, texts);
    lines << t1;
    for (const QString &text : {texts.T2, texts.X, texts.A, texts.Y})
        if (!text.trimmed().isEmpty())
            lines << text;
    lines << texts.L;
    // The free text loses its last character, whatever it is: "grid;" becomes "grid". The minimum
    // turns the cut into 0 for an empty text, since chopped() must not be asked for more than the
    // text holds; an empty line is then added.
    if (aSelection.Template)
        lines << aSelection.Template->FreeText.chopped(
            std::min<qsizetype>(1, aSelection.Template->FreeText.size()));
    return lines;
}

QString XYSetFileName()
{
    return QStringLiteral("UserDefinedGraph.set");
}

QString CreateXYSetFile(const TXYSetSelection &aSelection, const QString &aRunDir)
{
    // Built completely before anything is written, so a selection that raises leaves an older set
    // file as it was.
    const QStringList lines = XYSetFileLines(aSelection);
    const QString path = PathJoin(aRunDir, XYSetFileName());
    WriteTextLines(path, lines, Where);
    return path;
}
