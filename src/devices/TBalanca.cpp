#include "TBalanca.h"
