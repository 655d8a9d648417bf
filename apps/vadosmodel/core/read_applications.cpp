#include "section_readers.h"

#include <cstdlib>

namespace vados
{

namespace
{

// "01-Emg+005" or "02-Har-010": crop number, event, signed day offset.
bool parseRelativeDate(const std::string &text, Application &a)
{
    if (text.size() < 8 || text[2] != '-')
        return false;
    const auto crop = parseInteger(text.substr(0, 2));
    const std::string event = text.substr(3, 3);
    const auto offset = parseInteger(text.substr(6 + (text[6] == '+' ? 1 : 0)));
    if (!crop || *crop < 1 || !offset || (text[6] != '+' && text[6] != '-'))
        return false;
    if (iequals(event, "Emg"))
        a.afterHarvest = false;
    else if (iequals(event, "Har"))
        a.afterHarvest = true;
    else
        return false;
    a.relative = true;
    a.cropNumber = static_cast<int>(*crop);
    a.offset = *offset;
    return true;
}

} // namespace

void readApplications(Fields &f, Scenario &s)
{
    s.initYears = static_cast<int>(f.number("InitYears", 0, false, 0, 1000));
    // "NoRepeat" and yearly applications are both evaluated year by year.
    if (const KeyLine *k = f.get("DelTimEvt", false); k && !iequals(k->value, "NoRepeat"))
        s.delTimEvt =
            static_cast<int>(f.checkedNumber(k->value, k->line, "DelTimEvt (a)", 1, 100).value_or(1));
    const Table *t = f.doc().table("Applications");
    if (!t || s.compounds.empty())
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
        if (const auto day = parseModelDate(r->words[0]))
            a.day = *day;
        else if (!parseRelativeDate(r->words[0], a)) {
            f.problem(r->line, "application date \"" + r->words[0] +
                                   "\" is neither a date like 12-May-1994 nor a crop event like 01-Emg+005");
            continue;
        }
        const std::string &type = r->words[1];
        a.dosage = f.checkedNumber(r->words[2], r->line, "dosage (kg/ha)", 0, 1e6).value_or(0);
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
