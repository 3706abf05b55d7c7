#pragma once
// The embedded interpreter's C API as the program's code uses it: include
// this in place of <Python.h>. The program does not link the interpreter's
// library (userreports/PythonLibrary.h); each function of the API that the
// program calls is defined in PythonLibrary.cpp and goes on to the loaded
// library's entry point, and the interpreter's objects that the headers name
// by their data (None, True, the exception and the type objects) are read
// from the loaded library here. A call of an API function that has no such
// definition, or a use of a data object not redirected below, fails the link.

#ifndef PY_SSIZE_T_CLEAN
#define PY_SSIZE_T_CLEAN
#endif
#include <Python.h>

namespace pyapi {

// The interpreter's objects that its headers reach through data symbols.
struct SObjects {
    PyObject* none = nullptr;
    PyObject* trueObject = nullptr;
    PyObject* falseObject = nullptr;
    PyTypeObject* floatType = nullptr;
    PyTypeObject* boolType = nullptr;
    PyObject** runtimeError = nullptr;
    PyObject** typeError = nullptr;
    PyObject** keyError = nullptr;
    PyObject** indexError = nullptr;
    PyObject** keyboardInterrupt = nullptr;
};

// The objects of the loaded library; loads it when nothing has (a program
// that cannot load it stops with the loader's message).
const SObjects& Objects();

} // namespace pyapi

#undef Py_None
#define Py_None (pyapi::Objects().none)
#undef Py_True
#define Py_True (pyapi::Objects().trueObject)
#undef Py_False
#define Py_False (pyapi::Objects().falseObject)
#define PyFloat_Type (*pyapi::Objects().floatType)
#define PyBool_Type (*pyapi::Objects().boolType)
#define PyExc_RuntimeError (*pyapi::Objects().runtimeError)
#define PyExc_TypeError (*pyapi::Objects().typeError)
#define PyExc_KeyError (*pyapi::Objects().keyError)
#define PyExc_IndexError (*pyapi::Objects().indexError)
#define PyExc_KeyboardInterrupt (*pyapi::Objects().keyboardInterrupt)
