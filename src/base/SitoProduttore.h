#pragma once
// The maker's web site as the program's settings give it.

#include <string>

// The maker's web host, mail address and pages on the social networks
// (settings of the program, read from "fulcra.ini"). The mail address is
// the support address of the error report (base/SegnalazioneErrore.h).
struct SitoProduttore
{
    std::string host = "www.fulcra.example";
    std::string mail = "info@fulcra.example";
    std::string facebook = "https://www.facebook.com/";
    std::string twitter = "https://twitter.com/";
    std::string linkedIn = "https://www.linkedin.com/";
    std::string youTube = "https://www.youtube.com/";
};

// The settings of this process, set once at the start from "fulcra.ini"
// (caricaImpostazioniSito of the shell). They are one per process and kept
// here: the error report, which any layer may raise through the messages,
// mails to their address without a window at hand.
const SitoProduttore &sitoProduttore();
void impostaSitoProduttore(SitoProduttore sito);
