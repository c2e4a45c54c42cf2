#pragma once
// The job's characteristic values as they stand: those the dialog accepted,
// waiting in the conditions list until the job is saved, else the job's
// "current.krt"; either one follows the conditions through their moves
// (GestCondizioni2::posizioniValori). The dialog, the report and the
// job's save all go through here, so that they agree on the values and on
// the condition each row belongs to. "current.krt" is written only with
// the job's save, so that a job closed without saving keeps values in step
// with its saved conditions.

#include "editors/ValoriCaratteristici.h"

#include <string>
#include <vector>

class ContestoLavoro;
class GestCondizioni2;
class SalvataggioGruppo;

// "<work folder>current.krt".
std::string percorsoValoriCorrenti(const ContestoLavoro &contesto);

enum class StatoValori {
    assenti,    // no values (no file, none accepted)
    letti,      // the values in `v`
    illeggibili // "current.krt" is there but cannot be read or is no file of values: `errore` says why
};

// The values as they stand, by the conditions' current positions (see
// riallineaValori). A file of another condition count, where nothing
// moved since, is given as it is.
StatoValori valoriLavoro(const ContestoLavoro &contesto, const GestCondizioni2 &condizioni, ValoriCaratteristici &v,
                         std::string &errore);

// The values by the list's positions from those by their source's: the
// condition at position i takes the values of position posizioni[i] (0
// for -1, or a position the values do not have), and numCondizioni
// becomes the list's count. An empty map leaves them as they are.
void riallineaValori(ValoriCaratteristici &v, const std::vector<int> &posizioni);

// The dialog's OK: the values (by the list's positions) wait in the list
// for the job's save. False when they cannot be coded (texts too long).
bool accettaValori(GestCondizioni2 &condizioni, const ValoriCaratteristici &v);

// Into the job's save: the values waiting, or the file's values moved to
// the conditions' new positions; nothing when neither is needed. A
// "current.krt" that cannot be read fails the save (it would be replaced
// by values it never held, or stay by positions the conditions left); one
// that is no file of values is kept: written over by accepted values only
// after a copy of it, "current.krt.danneggiato", in the same save, else
// left as it is. False when the save failed.
bool preparaSalvataggioValori(const ContestoLavoro &contesto, const GestCondizioni2 &condizioni,
                              SalvataggioGruppo &salvataggio);

// For GestCondizioni2::impostaAvvisoEliminate: the conditions at the
// 0-based positions `eliminate` (names as the list kept them) went; the
// text that tells which of them had values other than 0, which go with
// them (empty: none had).
std::string avvisoValoriEliminati(const ContestoLavoro &contesto, const GestCondizioni2 &condizioni,
                                  const std::vector<int> &eliminate, const std::vector<std::string> &nomi);
