# zel, second part: input controls a report script declares, their values
# and their saved state.

import ast
import os

_ZEL_ERROR_CONTROL_SAMPLE = "Error creating sample object."
_ZEL_ERROR_CONTROL_CREATE_SET = "Error creating control set."
_ZEL_ERROR_CONTROL_SAMPLE_NODATA = "Error accessing sample data."
_ZEL_ERROR_CONTROL_UNIDENTIFIED_SAMPLE = "Can not identify sample of type: %s."
_ZEL_ERROR_CONTROL_ADD_NODATA = "Error:  No control data was passed to add."
_ZEL_ERROR_CONTROL_ADD_NOSET = "Could not access a set of controls when controls.add() was called.  Create a named set of controls before adding a control."
_ZEL_ERROR_CONTROL_ADD_NOID = "Error creating control:  A unique id is required."
_ZEL_ERROR_CONTROL_ADD_BADVAL = "Error creating control:  In improper value was supplied"
_ZEL_ERROR_CONTROL_ADD_FORMAT = "Error creating control:  The control set is uninterpretable."
_ZEL_ERROR_CONTROL_GET_NOTSTRING = "Error getting control value:  The control id must be a string."
_ZEL_ERROR_CONTROL_NORESULT = "Error getting control value:  requested control ID did not return a result."
_ZEL_ERROR_CONTROL_GET_BADID = "Error getting control value:  The control id %s was not found."
_ZEL_ERROR_CONTROL_UPDATE = "Error accessing the control list from the application."


class Sample(object):
    def __init__(self, value):
        self.data = value if value else {}
        self.ok = len(self.data) > 0


class PhysisorptionSample(Sample):
    def adsorption(self):
        if "relative pressure" in self.data:
            return {"relative pressure": self.data["relative pressure"],
                    "quantity adsorbed": self.data["quantity adsorbed"]}
        raise _ZelException(_ZEL_ERROR_CONTROL_SAMPLE_NODATA)


class MercurySample(Sample):
    def intrusion(self):
        if "start index" in self.data and "pressure" in self.data:
            pressure = list(self.data["pressure"])
            diameter = list(self.data["diameter"])
            volume = list(self.data["volume"])
            starts = self.data["start index"]
            if len(starts) > 1:
                n = int(starts[1])
                pressure, diameter, volume = pressure[:n], diameter[:n], volume[:n]
            return {"pressure": pressure, "diameter": diameter, "volume": volume}
        raise _ZelException(_ZEL_ERROR_CONTROL_SAMPLE_NODATA)


def _ReadSavedState(path):
    # The saved state is a literal: read as such, never run as code.
    with open(path, "r") as stream:
        return ast.literal_eval(stream.read())


class _ZelControl(object):
    def __call__(self, set_id="controls"):
        _logger.info("control(%r)" % (set_id,))
        _CheckType([_ZEL_TYPE_MULTITYPE])
        try:
            _control.append({"set id": set_id, "control set": []})
        except Exception:
            raise _ZelException(_ZEL_ERROR_CONTROL_CREATE_SET)
        return self

    def add(self, newcontrol=None):
        _logger.info("control.add(%r)" % (newcontrol,))
        _CheckType([_ZEL_TYPE_MULTITYPE])
        if not newcontrol:
            raise _ZelException(_ZEL_ERROR_CONTROL_ADD_NODATA)
        if len(_control) == 0:
            raise _ZelException(_ZEL_ERROR_CONTROL_ADD_NOSET)
        if "id" not in newcontrol:
            raise _ZelException(_ZEL_ERROR_CONTROL_ADD_NOID)
        try:
            _control[-1]["control set"].append(newcontrol)
        except Exception:
            raise _ZelException(_ZEL_ERROR_CONTROL_ADD_FORMAT)
        return self

    def add_numeric(self, type="double", id="", label="", value=None, units="", minval=None, maxval=None):
        return self.add({"type": "numeric", "subtype": type, "id": id, "label": label, "value": value,
                         "units": units, "min": minval, "max": maxval})

    def add_static(self, type="text", id="", value=""):
        return self.add({"type": "static", "subtype": type, "id": id, "value": value})

    def add_checkbox(self, id="", value=True):
        return self.add({"type": "checkbox", "id": id, "value": value})

    def add_fileselect(self, id="", value="", label="Select file...", default_description=""):
        return self.add({"type": "file select", "id": id, "value": value, "label": label,
                         "default description": default_description})

    def add_checklistbox(self, id="", value=[], label="Select Reports"):
        return self.add({"type": "listbox", "subtype": "checklist", "id": id, "value": list(value),
                         "label": label})

    def add_subdialog(self, id="", modal=True, label="range", value=None, controls=""):
        if not value:
            value = label
        return self.add({"type": "subdialog", "modal": modal, "controls": controls, "id": id, "label": label,
                         "value": value})

    def add_textedit(self, id="", value=""):
        self.add({"type": "text", "id": id, "value": value})

    def add_dftmodel(self, id="", sample_id=""):
        self.add({"type": "dft model", "id": id, "sample id": sample_id, "value": {}})

    def add_xbars(self, id="", type="range", value=None):
        if value is None:
            pair = (None, None)
        else:
            try:
                pair = tuple(None if bound is None else float(bound) for bound in list(value)[:2])
            except Exception:
                raise _ZelException(_ZEL_ERROR_CONTROL_ADD_BADVAL)
        if len(pair) == 2:
            self.add({"type": "xbar", "subtype": type, "id": id, "value": pair})
        return self

    def add_sample(self, id="", type="", label="", default_description=""):
        if type not in ("physisorption", "mercury"):
            raise _ZelException(_ZEL_ERROR_CONTROL_UNIDENTIFIED_SAMPLE % (type,))
        return self.add({"type": "sample", "subtype": type, "id": id, "value": {}, "label": label,
                         "default description": default_description})

    def getcontrol(self, ctrl_id):
        try:
            for controlset in _control:
                for ctrl in controlset["control set"]:
                    if ctrl["id"] == ctrl_id:
                        return ctrl
        except Exception:
            raise _ZelException(_ZEL_ERROR_CONTROL_GET_BADID % (ctrl_id,))
        return {}

    def getvalue(self, ctrl_id):
        _logger.info("control.getvalue(%r)" % (ctrl_id,))
        _CheckType([_ZEL_TYPE_MULTITYPE])
        if not isinstance(ctrl_id, str):
            raise _ZelException(_ZEL_ERROR_CONTROL_GET_NOTSTRING)
        ctrl = self.getcontrol(ctrl_id)
        if not ctrl:
            raise _ZelException(_ZEL_ERROR_CONTROL_NORESULT)
        if ctrl.get("type") == "sample":
            subtype = ctrl.get("subtype")
            if subtype == "physisorption":
                return PhysisorptionSample(ctrl.get("value"))
            if subtype == "mercury":
                return MercurySample(ctrl.get("value"))
            raise _ZelException(_ZEL_ERROR_CONTROL_UNIDENTIFIED_SAMPLE % (subtype,))
        return ctrl["value"]

    def done(self):
        _logger.info("control.done()")
        _CheckType([_ZEL_TYPE_MULTITYPE])
        notify = _param["notify"]
        path = notify["save directory"] + notify["save name"] + ".pyrpt"
        if notify["do read state"] and os.path.isfile(path):
            try:
                updates = _ReadSavedState(path)["parameters"]
            except _ZelException:
                raise
            except Exception:
                raise _ZelException(_ZEL_ERROR_CONTROL_UPDATE)
        else:
            updates = _param["control"]
        try:
            for entry in updates:
                if "control set" not in entry:
                    continue
                for ctrl in entry["control set"]:
                    mine = self.getcontrol(ctrl["id"])
                    if mine:
                        mine["value"] = ctrl["value"]
        except _ZelException:
            raise
        except Exception:
            raise _ZelException(_ZEL_ERROR_CONTROL_UPDATE)
        if notify["do write state"]:
            state = {"report id": "unified method", "report version": "1.0", "parameters": _control}
            # Written beside the old file first, so that a failed write leaves it.
            temporary = path + ".tmp"
            with open(temporary, "w") as stream:
                stream.write(pp.pformat(state, indent=1, width=100000))
            os.replace(temporary, path)
        return self

    def is_print_mode(self):
        return _param["notify"]["do print"]


control = _ZelControl()
