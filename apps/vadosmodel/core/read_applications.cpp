/*
 * Fills the scenario with its management data: tillages, initial contents, depositions and
 * applications. readApplications is the entry and runs the other readers in turn. Dates of
 * tillages and applications go through readEventDate, which accepts a calendar date or a crop
 * event. A bad row is named in the problem list and reading goes on, so one pass can report
 * several mistakes. Lengths given in metres are stored in cm.
 */
#include "section_readers.h"

#include <algorithm>
#include <cstdlib>

namespace vados
{

namespace
{

// "01-Emg+005", "02-Har-010" (applications) or "01-Emg30", "01-Har-3" (tillage): crop number, event,
// signed day offset.
bool parseRelativeDate(const std::string &text, EventDate &d)
{
    // Seven characters is the shortest form, as in "01-Emg3". The fixed positions are two digits,
    // a hyphen, three letters and the offset, which keeps its sign: "02-Har-010" gives crop 2 and
    // offset -10.
    if (text.size() < 7 || text[2] != '-')
        return false;
    const auto crop = parseInteger(text.substr(0, 2));
    const std::string event = text.substr(3, 3);
    const auto offset = parseInteger(text.substr(6));
    if (!crop || *crop < 1 || !offset)
        return false;
    if (iequals(event, "Emg"))
        d.afterHarvest = false;
    else if (iequals(event, "Har"))
        d.afterHarvest = true;
    else
        return false;
    // The target is changed only after the crop number, the event and the offset have all been
    // accepted, so a failed parse leaves it as it was.
    d.relative = true;
    d.cropNumber = static_cast<int>(*crop);
    d.offset = *offset;
    return true;
}

// The date column of a management table; false (with a problem named) when it is neither form.
bool readEventDate(Fields &f, const TableRow &r, EventDate &d)
{
    // The calendar form is tried first; when it matches, the fields of the relative form keep
    // their defaults.
    if (const auto day = parseModelDate(r.words[0])) {
        d.day = *day;
        return true;
    }
    if (parseRelativeDate(r.words[0], d))
        return true;
    f.problem(r.line, "date \"" + r.words[0] +
                          "\" is neither a date like 12-May-1994 nor a crop event like 01-Emg+005");
    return false;
}

void readTillages(Fields &f, Scenario &s)
{
    for (const TableRow *r : rowsOf(f, f.doc().table("TillageDates"), 2)) {
        Tillage t;
        if (!readEventDate(f, *r, t))
            continue;
        // The tillage is stored only when both its date and its depth are good; 0.25 m becomes 25
        // cm.
        if (const auto depth = f.checkedNumber(r->words[1], r->line, "tillage depth (m)", 0, 100)) {
            t.depth = *depth * 100;
            s.tillages.push_back(t);
        }
    }
}

// Depth in m and content in mg/kg, sorted by depth for the interpolation.
void readContentProfile(Fields &f, const char *name, std::vector<ContentAtDepth> &out)
{
    for (const TableRow *r : rowsOf(f, f.doc().table(name), 2)) {
        const auto z = f.checkedNumber(r->words[0], r->line, std::string(name) + " depth (m)", 0, 1e4);
        const auto c = f.checkedNumber(r->words[1], r->line, std::string(name) + " (mg.kg-1)", 0, 1e9);
        // A row counts only when both numbers are valid, so a depth is never paired with a made-up
        // content.
        if (z && c)
            out.push_back({*z * 100, *c});
    }
    // The sort is stable, so rows with the same depth keep the order of the input.
    std::stable_sort(out.begin(), out.end(),
                     [](const ContentAtDepth &a, const ContentAtDepth &b) { return a.depth < b.depth; });
}

void readDepositions(Fields &f, Scenario &s)
{
    for (const TableRow *r : rowsOf(f, f.doc().table("FlmDep"), 2)) {
        const auto day = parseModelDate(r->words[0]);
        if (!day) {
            f.problem(r->line, "deposition date \"" + r->words[0] + "\" is not a date like 12-May-1994");
            continue;
        }
        // The flux stays in kg/ha per day, and the entries stay in the order of the table.
        if (const auto flux = f.checkedNumber(r->words[1], r->line, "FlmDep (kg.ha-1.d-1)", 0, 1e6))
            s.depositions.push_back({*day, *flux});
    }
}

} // namespace

// Needs s.compounds to be filled beforehand, because an empty list ends the reading after the
// tillages. Tillages are read first since they also matter to a run without compounds.
void readApplications(Fields &f, Scenario &s)
{
    s.initYears = static_cast<int>(f.number("InitYears", 0, false, 0, 1000));
    // "NoRepeat" and yearly applications are both evaluated year by year.
    if (const KeyLine *k = f.get("DelTimEvt", false); k && !iequals(k->value, "NoRepeat")) {
        // A value that is not accepted becomes 1 year, and the repeat flag is set all the same.
        // Without the key, or with NoRepeat, both members keep their defaults.
        s.delTimEvt =
            static_cast<int>(f.checkedNumber(k->value, k->line, "DelTimEvt (a)", 1, 100).value_or(1));
        s.repeatApplications = true;
    }
    readTillages(f, s);
    if (s.compounds.empty())
        return;
    readContentProfile(f, "CntSysEql", s.cntSysEql);
    readContentProfile(f, "CntSysNeq", s.cntSysNeq);
    readDepositions(f, s);
    const Table *t = f.doc().table("Applications");
    if (!t)
        return;
    // Rows carry 3 to 5 words: the parameters after the dosage depend on the type and the kind of run.
    for (const TableRow &row : t->rows) {
        const TableRow *r = &row;
        if (r->words.size() < 3 || r->words.size() > 5) {
            f.problem(r->line, "an application row reads: date, type, dosage (kg/ha) and the type's "
                               "parameters; complete the row");
            continue;
        }
        Application a;
        if (!readEventDate(f, *r, a))
            continue;
        const std::string &type = r->words[1];
        // A rejected dosage counts as 0 and the row is read on, so a wrong type or parameter in
        // the same row is reported as well.
        a.dosage = f.checkedNumber(r->words[2], r->line, "dosage (kg/ha)", 0, 1e6).value_or(0);
        // Reads the fourth word, whose meaning and range depend on the type. It is called only for
        // types that need it, so a row for AppSolSur or AppCrpLai may end after the dosage.
        auto parameter = [&](const char *what, double lo, double hi) {
            if (r->words.size() < 4) {
                f.problem(r->line, "application type " + type + " needs its " + what + " after the dosage");
                return 0.0;
            }
            return f.checkedNumber(r->words[3], r->line, what, lo, hi).value_or(0);
        };
        if (iequals(type, "AppSolSur"))
            a.kind = ApplicationKind::SoilSurface;
        else if (iequals(type, "AppCrpLai"))
            a.kind = ApplicationKind::CropByLai;
        else if (iequals(type, "AppCrpUsr")) {
            a.kind = ApplicationKind::CropUserFraction;
            a.cropFraction = parameter("fraction on the crop (-)", 0, 1);
        } else if (iequals(type, "AppSolInj") || iequals(type, "AppSolTil")) {
            // Both types take a depth and differ only in the kind; 0.05 m is stored as 5 cm.
            a.kind = iequals(type, "AppSolInj") ? ApplicationKind::Injection : ApplicationKind::Incorporation;
            a.depth = parameter("depth (m)", 0, 100) * 100;
        } else {
            f.problem(r->line,
                      "application type \"" + type +
                          "\" is unknown; use AppSolSur, AppCrpLai, AppCrpUsr, AppSolInj or AppSolTil");
            continue;
        }
        s.applications.push_back(a);
    }
}

} // namespace vados
