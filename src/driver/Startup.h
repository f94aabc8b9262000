// Start-up: the settings are created and loaded, then handed to the launch.
#pragma once

#include "editions/Edition.h"

class Properties;

// Runs the launch; 0 when it completed. Never returns on failure.
int runApplication(int argc, Char** argv);
// The one settings object of the process (never released), filled and loaded.
Properties* createProperties(int argc, Char** argv);
void runLauncher(Properties& properties);
