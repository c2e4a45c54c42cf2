// Every text that the program formats with arguments takes the arguments
// its callers pass. Add a row for each caller of a text with directives.
#include "base/TabellaStringhe.h"
#include "platform/Formato.h"

#include <gtest/gtest.h>

namespace {

struct UsoTesto
{
    std::uint16_t id;
    std::vector<ArgFormato> argomenti;
};

const std::vector<UsoTesto> &usi()
{
    static const std::vector<UsoTesto> u = {
        {10327, {"/lavori/A"}},                       // folder that cannot be created
        {10317, {"/lavori/ponte.lav/dati.cm2"}},      // file that cannot be written
        {10345, {50}},                                // too many load conditions
        {20751, {"SLU, Rara"}},                       // conditions gone: the lists that lost coefficients
        {20752, {"Qab", "C1", "Solaio"}},             // a condition's load type is held twice
        {20753, {"/lib/a.tcd", "Permesso negato"}},   // an archive file that cannot be read
        {20754, {"/lib/a.tcd"}},                      // an archive file that holds other bytes
        {20755, {"/lib/LibDefault.tcd"}},             // the default library is replaced
        {20756, {"Qab", "C1, C2"}},                   // a load type that conditions use is deleted
        {20757, {"Qab", 100000}},                     // an archive that holds no more load types
        {10441, {5000}},                              // the combination limit of the generation
        {20053, {"Qab", "C1", "Solaio"}},             // a condition's load type is missing
        {20052, {"C1"}},                              // conditions editor: a row's load type is not valid
        {10420, {"C1"}},                              // conditions editor: a condition that cannot be deleted
        {20382, {50}},                                // one-condition input: the description's label
        {10337, {"Limite massimo delle combinazioni:"}}, // numeric field: its name
        {10339, {" (100 \xC3\xB7 1000000)"}},         // numeric field: its range
        {20758, {"1.5", "1,5"}},                      // numeric field: a decimal comma
        {10318, {"/usr/share/fulcra/manual_fulcra.pdf"}}, // help page or manual that cannot be opened
        {10318, {"/usr/bin/fulcra"}},                 // program file whose date cannot be read
        {10268, {"/lavori/ponte.cmb"}},               // delete another job?
        {20193, {".CMB", ".CMB"}},                    // filter of the delete-job dialog
        {10387, {"1.2.3"}},                           // a number of a values import that is not valid
        {20660, {5, std::size_t(2), 6}},             // a values import: a line without one number per value
        {20661, {3, std::size_t(1), 2, 3}},          // combination import: a line of too few or too many numbers
        {20662, {std::size_t(1652), 1, 6, 6, std::size_t(1604)}}, // a .krt whose counts do not match its length
        {10317, {"/lavori/ponte.lav/current.krt"}},   // characteristic values or an export not written
        {10318, {"/lavori/valori.txt"}},              // a .krt or an import file that cannot be read
        {20407, {3}}, {20408, {3}}, {20409, {3}}, {20410, {3}}, // count labels of the combination editor, headings of the report
        {20411, {3}}, {20412, {3}}, {20419, {3}},
        {20019, {12}},                                // combinations the generation removed
        {10417, {"Qab"}},                             // archive: a name the other archive holds
        {10420, {"Qab"}},                             // archive: an element that may not be deleted
        {10422, {"Qab"}},                             // archive: rename an element?
        {11359, {"Archivio Tipologie", "tcd", "tcd"}}, // archive: filter of the file dialogs
        {11360, {"/home/ing/Library/mio.tcd"}},       // archive: caption of the import's manager
        {20471, {"S.L.E. rare"}}, {20472, {"S.L.E. rare"}}, // combination editor: the deletion choice
        {20046, {'x', "-+1234567890.Ee"}},            // combination import: a character that is not valid
        {10371, {"1.2.3"}},                           // combination import: a number that is not valid
        {20432, {"S.L.U. statici"}},                  // manual combination input: its label
        {20580, {"Qneve"}},                           // load-type editor: its title
    };
    return u;
}

} // namespace

TEST(FormatiTesti, EveryCallerPassesWhatTheTextTakes)
{
    const auto &tabella = TabellaStringhe::programma();
    for (const auto &uso : usi()) {
        const std::string *t = tabella.testo(uso.id);
        ASSERT_NE(t, nullptr) << uso.id;
        std::string out;
        EXPECT_TRUE(formattaArgs(*t, uso.argomenti, out)) << uso.id << ": " << *t;
        // The text uses every argument: without the last one it fails.
        if (!uso.argomenti.empty()) {
            std::vector<ArgFormato> fewer(uso.argomenti.begin(), uso.argomenti.end() - 1);
            EXPECT_FALSE(formattaArgs(*t, fewer, out)) << uso.id << " ignores an argument: " << *t;
        }
    }
}
