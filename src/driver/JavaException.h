// The words of a pending Java exception, taken through JNI before it is printed.
#pragma once

#include "editions/Edition.h"

#include <jni.h>

// The pending exception's toString() (class name and message) and, on the next line after
// "Caused by: ", its cause's. Empty when none is pending or its own text cannot be had (memory
// runs out, toString() throws); a cause whose text cannot be had is left out. Whatever happens,
// the original exception is pending again on return and nothing the calls raised is.
Text pendingExceptionText(JNIEnv* env);
