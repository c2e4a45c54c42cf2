/*
 * Starts the program with default start-up options.
 */
#include "shell/gui/AvvioFulcra.h"

int main(int argc, char *argv[]) { return avviaProgramma(argc, argv, OpzioniAvvio{}); }
