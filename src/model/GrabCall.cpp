#include "model/GrabCall.h"
