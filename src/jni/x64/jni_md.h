/* Calling conventions and base types of the Java invocation interface on 64-bit Windows, which
   has a single calling convention; jni.h from the build machine's JDK includes this file. */
#ifndef LAUNCHER_JNI_MD_H
#define LAUNCHER_JNI_MD_H

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL

/* long stays 32 bits on 64-bit Windows. */
typedef long jint;
typedef long long jlong;
typedef signed char jbyte;

#endif
