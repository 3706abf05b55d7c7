#pragma once
// Values read from and put into the interpreter strictly: a missing key or
// a value of another type raises an interpreter error and throws PyFailure,
// which the run turns into its error text. Worker thread only.

#include "userreports/PythonApi.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/CStr.h"
#include "userreports/CUDRSubReport.h"

namespace pyvalues {

// An interpreter error is pending.
struct PyFailure {};

// Owns one reference.
class Ref {
public:
    Ref() = default;
    explicit Ref(PyObject* owned) : m_object(owned) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    ~Ref() { Py_XDECREF(m_object); }
    PyObject* get() const { return m_object; }
    PyObject* release()
    {
        PyObject* object = m_object;
        m_object = nullptr;
        return object;
    }
    explicit operator bool() const { return m_object != nullptr; }

private:
    PyObject* m_object = nullptr;
};

inline void Check(bool ok)
{
    if (!ok || PyErr_Occurred()) {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_RuntimeError, "interpreter call failed");
        throw PyFailure();
    }
}
inline void Check(const Ref& object) { Check(static_cast<bool>(object)); }

// object.name(arguments...): a new reference, or nullptr with the
// interpreter's error set (a missing argument raises one too).
inline PyObject* CallMethod(PyObject* object, const char* name, std::initializer_list<PyObject*> arguments = {})
{
    for (PyObject* argument : arguments) {
        if (!argument) {
            PyErr_SetString(PyExc_RuntimeError, "missing argument");
            return nullptr;
        }
    }
    Ref method(PyObject_GetAttrString(object, name));
    if (!method)
        return nullptr;
    Ref tuple(PyTuple_New(static_cast<Py_ssize_t>(arguments.size())));
    if (!tuple)
        return nullptr;
    Py_ssize_t at = 0;
    for (PyObject* argument : arguments) {
        Py_INCREF(argument);
        PyTuple_SET_ITEM(tuple.get(), at++, argument); // steals the reference
    }
    return PyObject_Call(method.get(), tuple.get(), nullptr);
}

[[noreturn]] inline void Raise(PyObject* kind, const std::string& text)
{
    PyErr_SetString(kind, text.c_str());
    throw PyFailure();
}

inline bool IsTrue(PyObject* object)
{
    int truth = PyObject_IsTrue(object);
    if (truth < 0)
        throw PyFailure();
    return truth == 1;
}

inline Py_ssize_t Length(PyObject* object)
{
    Py_ssize_t n = PyObject_Size(object);
    if (n < 0)
        throw PyFailure();
    return n;
}

// Borrowed.
inline PyObject* Item(PyObject* list, Py_ssize_t index)
{
    if (!PyList_Check(list))
        Raise(PyExc_TypeError, "a list was expected");
    PyObject* item = PyList_GetItem(list, index);
    if (!item)
        throw PyFailure();
    return item;
}

// Borrowed.
inline PyObject* Key(PyObject* dictionary, const char* key)
{
    if (!PyDict_Check(dictionary))
        Raise(PyExc_TypeError, std::string("a dictionary was expected for '") + key + "'");
    PyObject* value = PyDict_GetItemString(dictionary, key);
    if (!value)
        Raise(PyExc_KeyError, key);
    return value;
}

inline CStr ReadText(PyObject* object)
{
    if (!PyUnicode_Check(object))
        Raise(PyExc_TypeError, "a text was expected");
    const char* utf8 = PyUnicode_AsUTF8(object);
    if (!utf8)
        throw PyFailure();
    return CStr::FromUtf8(utf8);
}

inline bool ReadBool(PyObject* object)
{
    if (!PyBool_Check(object))
        Raise(PyExc_TypeError, "a truth value was expected");
    return object == Py_True;
}

// A truth value of a control: None, a boolean or an integer.
inline bool ReadTruth(PyObject* object)
{
    if (object == Py_None)
        return false;
    if (PyBool_Check(object) || PyLong_Check(object))
        return IsTrue(object);
    Raise(PyExc_TypeError, "a truth value was expected");
}

inline long ReadInt(PyObject* object)
{
    if (!PyLong_Check(object))
        Raise(PyExc_TypeError, "an integer was expected");
    long value = PyLong_AsLong(object);
    if (value == -1 && PyErr_Occurred())
        throw PyFailure();
    return value;
}

inline double ReadDouble(PyObject* object)
{
    double value = PyFloat_AsDouble(object);
    if (value == -1.0 && PyErr_Occurred())
        throw PyFailure();
    return value;
}

// Borrowed.
inline PyObject* ReadList(PyObject* object)
{
    if (!PyList_Check(object))
        Raise(PyExc_TypeError, "a list was expected");
    return object;
}

// The text form of any value.
inline CStr TextOf(PyObject* object)
{
    Ref text(PyObject_Str(object));
    Check(text);
    return ReadText(text.get());
}

// A script integer or floating-point number (a truth value counts as an
// integer); false for anything else, None and texts included.
inline bool ReadNumber(PyObject* object, double& value)
{
    if (!object || !(PyFloat_Check(object) || PyLong_Check(object)))
        return false;
    double number = PyFloat_AsDouble(object);
    if (number == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        return false;
    }
    value = number;
    return true;
}

// A (min, max) pair: a bound is set when it is a number; None, or any other
// value, leaves it missing. Something that cannot be indexed raises.
inline SUDRRange ReadPyRangePair(PyObject* object)
{
    SUDRRange range;
    if (!PySequence_Check(object) || PyUnicode_Check(object))
        Raise(PyExc_TypeError, "a (min, max) pair was expected");
    for (Py_ssize_t k = 0; k < 2; ++k) {
        Ref bound(PySequence_GetItem(object, k));
        Check(bound);
        double value = 0;
        if (!ReadNumber(bound.get(), value))
            continue;
        if (k == 0) {
            range.minUnset = false;
            range.min = value;
        } else {
            range.maxUnset = false;
            range.max = value;
        }
    }
    return range;
}

inline void SetItem(PyObject* dictionary, const char* key, PyObject* owned)
{
    Ref value(owned);
    Check(value);
    Check(PyDict_SetItemString(dictionary, key, value.get()) == 0);
}

inline void SetText(PyObject* dictionary, const char* key, const CStr& text)
{
    std::string utf8 = text.ToUtf8();
    SetItem(dictionary, key, PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "replace"));
}

inline void SetNumber(PyObject* dictionary, const char* key, double value)
{
    SetItem(dictionary, key, PyFloat_FromDouble(value));
}

// A new list of floats (a new reference).
inline PyObject* MakePyFloatList(const std::vector<double>& values)
{
    Ref list(PyList_New(0));
    Check(list);
    for (double value : values) {
        Ref number(PyFloat_FromDouble(value));
        Check(number);
        Check(PyList_Append(list.get(), number.get()) == 0);
    }
    return list.release();
}

// Every item of the sequence as a number; throws after an interpreter
// error.
inline void ReadPyFloatList(PyObject* sequence, std::vector<double>& values)
{
    values.clear();
    Py_ssize_t n = PySequence_Size(sequence);
    if (n < 0)
        throw PyFailure();
    for (Py_ssize_t k = 0; k < n; ++k) {
        Ref item(PySequence_GetItem(sequence, k));
        Check(item);
        values.push_back(ReadDouble(item.get()));
    }
}

} // namespace pyvalues
