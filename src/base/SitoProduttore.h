#pragma once
// The maker's web site as the program's settings give it.

#include <string>

// The maker's web host and pages on the social networks (settings of the
// program, read from "fulcra.ini"). The maker's mail address is the
// support address of the error report (base/SegnalazioneErrore.h).
struct SitoProduttore
{
    std::string host = "www.fulcra.example";
    std::string facebook = "https://www.facebook.com/";
    std::string twitter = "https://twitter.com/";
    std::string linkedIn = "https://www.linkedin.com/";
    std::string youTube = "https://www.youtube.com/";
};
SitoProduttore &sitoProduttore();
