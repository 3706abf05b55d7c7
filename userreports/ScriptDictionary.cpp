/*
 * Writes values into an interpreter dictionary: each setter builds a new object and hands it to
 * Set(), which stores it and gives up the setter's reference.
 */
#include "userreports/ScriptDictionary.h"

#include "userreports/PyValues.h"

#include <string>

void* PyExpectNonNull(void* object)
{
    pyvalues::Check(object != nullptr);
    return object;
}

void ScriptDictionary::Set(const char* key, void* owned)
{
    auto* value = static_cast<PyObject*>(PyExpectNonNull(owned));
    const int result = PyDict_SetItemString(static_cast<PyObject*>(m_dictionary), key, value);
    // PyDict_SetItemString takes its own reference, so this one is dropped whether or not the call
    // succeeded, and before Check() can throw.
    Py_DECREF(value);
    pyvalues::Check(result == 0);
}

void ScriptDictionary::SetInteger(const char* key, long long value) { Set(key, PyLong_FromLongLong(value)); }

void ScriptDictionary::SetFloat(const char* key, double value) { Set(key, PyFloat_FromDouble(value)); }

void ScriptDictionary::SetText(const char* key, const CStr& text)
{
    const std::string utf8 = text.ToUtf8();
    Set(key, PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "replace"));
}

void ScriptDictionary::SetFloatList(const char* key, const std::vector<double>& values)
{
    auto* list = static_cast<PyObject*>(PyExpectNonNull(PyList_New(static_cast<Py_ssize_t>(values.size()))));
    for (size_t i = 0; i < values.size(); ++i) {
        PyObject* item = PyFloat_FromDouble(values[i]);
        // Frees the part-filled list before the throw; its unset slots are null, which the list's
        // release allows for.
        if (!item) {
            Py_DECREF(list);
            PyExpectNonNull(nullptr);
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item); // steals the item
    }
    Set(key, list);
}
