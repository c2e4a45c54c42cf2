#pragma once
// Where the program's files live on Linux. Every folder ends in "/".
//  - data folder: the files the program writes (configuration, recent jobs,
//    the untitled job, the load-type library): $XDG_DATA_HOME/fulcra/,
//    by default ~/.local/share/fulcra/;
//  - configuration folder: "fulcra.ini", "fulcra2.ini" and the toolbar
//    layout: $XDG_CONFIG_HOME/fulcra/, by default ~/.config/fulcra/;
//  - share folder: read-only resources, "../share/fulcra/" beside the
//    executable's folder (the build tree lays out the same folder).

#include <string>

std::string cartellaDatiUtente();
std::string cartellaConfigurazioneUtente();
std::string cartellaRisorse();
// Overrides the share folder (tests, or a program started from elsewhere).
void impostaCartellaRisorse(std::string cartella);
