# zel: the module every report script runs in.
#
# Version 0 : Prototyping.
# Version 1 : Initial implementation.

import sys
import io
import re
import logging
import traceback
import pprint as pp
import numpy as np

_MAX_PLOTS = 8 + 1
_MAX_OVERLAYS = 8
_MAX_TABLE_COL = 8
_MAX_TABLE_COL_LEN = 8000
_MAX_SUMMARY_LEN = 8000
_MAX_GRAPHS = 10
_MAX_TABLES = 10
_MAX_SUMMARIES = 10

_ZEL_TYPE_PHYSISORPTION = "Physisorption"
_ZEL_TYPE_CHEMISORPTION = "Chemisorption"
_ZEL_TYPE_DYNAMIC_CHEMISORPTION = "Dynamic Analysis"
_ZEL_TYPE_HGPOROSIMETRY = "HgPorosimetry"
_ZEL_TYPE_MULTITYPE = "MultiType"

_ZEL_BAD_LOGGER_ARGUMENTS = "Could not initialize logger because of bad argument for the log level."
_ZEL_ERROR_INVALID_INSTRUMENT = "A python call has been made which is not supported by a '%s' sample."
_ZEL_ERROR_GRAPH_BAD_DATATYPE = "Graphical report title and labels must be convertible to strings; x- and y-data must be convertible to lists of floats; flags must be convertible to bools."
_ZEL_ERROR_GRAPH_BAD_ARGTYPE = "Graph (x, y) arguments must be convertible to lists of floats."
_ZEL_ERROR_GRAPH_BAD_ARGLEN = "Graph (x, y) data must contain 1 or more values and must be of the same length."
_ZEL_ERROR_GRAPH_BAD_ARGLEN_1 = "Graph (x, y) data must contain 1 or more values."
_ZEL_ERROR_GRAPH_BAD_ARGLEN_2 = "Graph (x, y) data must be of the same length."
_ZEL_ERROR_GRAPH_BAD_OVERLAY_MAX = "Graphical reports are limited to %s data sets." % _MAX_PLOTS
_ZEL_ERROR_GRAPH_TOO_MANY = "Maximum number of graphical reports is %s." % _MAX_GRAPHS
_ZEL_ERROR_GRAPH_BAD_ADD = "Could not access a graphical report when graph.add() or graph.addyy() was called; create a graphical report before adding graph data."
_ZEL_ERROR_GRAPH_CREATE = "Error creating graph."
_ZEL_ERROR_GRAPH_BAD_COLOR = "Graph color must be specified as an HTML hex code string (e.g., '#4169e1') or a three-element list or tuple (e.g., [65,105,225])."
_ZEL_ERROR_GRAPH_BAD_LINESTYLE = "Graph line style must be one of the specified style strings (e.g., '-', '--', '.', '-.', '-..')."
_ZEL_ERROR_GRAPH_BAD_MARKER = "Graph marker style must be one of the specified style strings (e.g., '+', 'o', 'x', '^', 'v', 's', 'd', '8', '~')."
_ZEL_ERROR_GRAPH_BAD_GRAPHTYPE = "Graph type must be one of the specified type strings (e.g., 'curve', 'points', 'both', 'hist')."
_ZEL_ERROR_TABLE_BAD_DATATYPE = "Tabular report title, table names, and column headers must be convertible to strings; column data must be convertible to a list of strings."
_ZEL_ERROR_TABLE_BAD_ARGTYPE = "Table column arguments must be convertible to a list of strings."
_ZEL_ERROR_TABLE_BAD_ARGLEN = "Table columns must contain 1 or more values and must be of the same length."
_ZEL_ERROR_TABLE_BAD_COL_MAX = "Tables are limited to %s columns." % _MAX_TABLE_COL
_ZEL_ERROR_TABLE_BAD_COL_LEN = "Table columns are limited to %s values." % _MAX_TABLE_COL_LEN
_ZEL_ERROR_TABLE_TOO_MANY = "Maximum number of tabular reports is %s." % _MAX_TABLES
_ZEL_ERROR_TABLE_BAD_ADD = "Could not access a tabular report when table.add() was called; create a tabular report before adding tables."
_ZEL_ERROR_TABLE_BAD_ADDCOLUMN = "Could not access a table when table.addcolumn() was called; create a table before adding table columns."
_ZEL_ERROR_TABLE_CREATE = "Error creating table."
_ZEL_ERROR_SUMMARY_BAD_DATATYPE = "Summary report title and summary section names must be convertible to strings; label and value arguments must be convertible to lists of strings."
_ZEL_ERROR_SUMMARY_BAD_ARGTYPE = "Summary label and value arguments must be convertible to lists of strings."
_ZEL_ERROR_SUMMARY_BAD_ARGLEN = "Summary labels and values must contain 1 or more values and must be of the same length."
_ZEL_ERROR_SUMMARY_BAD_COL_LEN = "Summaries are limited to %s values." % _MAX_SUMMARY_LEN
_ZEL_ERROR_SUMMARY_BAD_ADD = "Could not access a summary report when summary.add() was called; create a summary report before adding summary sections."
_ZEL_ERROR_SUMMARY_TOO_MANY = "Maximum number of summary reports is %s." % _MAX_SUMMARIES
_ZEL_ERROR_SUMMARY_CREATE = "Error creating summary."

_param = {}
_graph = []
_table = []
_summary = []
_control = []
_lastError = ""
_stdout = io.StringIO()
_stderr = io.StringIO()
_reHexColor = re.compile("^#[a-fA-F0-9]{6}$")

# Where an enabled logger writes; the program puts its log folder here.
try:
    _LOG_FILE
except NameError:
    _LOG_FILE = "pylog.log"

# The decimal sign of the numbers the program shows; the program puts the
# user's here.
try:
    _DECIMAL_SIGN
except NameError:
    _DECIMAL_SIGN = "."


class _Logger(object):
    _LEVELS = {"debug": logging.DEBUG, "info": logging.INFO, "warn": logging.WARNING,
               "error": logging.ERROR, "critical": logging.CRITICAL}

    def __init__(self, value, level, filename):
        self._enabled = value is True
        self._log = logging.getLogger("zel")
        if self._enabled:
            key = str(level).lower()
            if key not in self._LEVELS:
                raise _ZelException(_ZEL_BAD_LOGGER_ARGUMENTS)
            handler = logging.FileHandler(filename, mode="a")
            handler.setFormatter(logging.Formatter("%(asctime)s %(levelname)s %(message)s"))
            self._log.handlers = [handler]
            self._log.setLevel(self._LEVELS[key])
            self._log.info("Starting up logger")

    def debug(self, text):
        if self._enabled:
            self._log.debug(text)

    def info(self, text):
        if self._enabled:
            self._log.info(text)

    def warn(self, text):
        if self._enabled:
            self._log.warning(text)

    def error(self, text):
        if self._enabled:
            self._log.error(text)

    def critical(self, text):
        if self._enabled:
            self._log.critical(text)


class _ZelException(Exception):
    def __init__(self, value):
        global _lastError
        stack = traceback.format_stack()
        if stack:
            self.value = stack[0] + str(value)
        else:
            self.value = "Unknown error"
        _lastError = self.value
        Exception.__init__(self, self.value)

    def __str__(self):
        text = repr(self.value)
        try:
            _logger.error(text)
        except Exception:
            pass
        return text


_logger = _Logger(False, "debug", _LOG_FILE)


def _Initialize(graphdata, tabledata, summarydata, controldata, params):
    global _graph, _table, _summary, _control
    _graph = graphdata
    _table = tabledata
    _summary = summarydata
    _control = controldata
    for key in params:
        _param[key] = params[key]
    sys.stdout = _stdout
    sys.stderr = _stderr


def _CheckType(allowed_data):
    kind = _param.get("DataType", "?")
    if kind not in allowed_data:
        raise _ZelException(_ZEL_ERROR_INVALID_INSTRUMENT % kind)



def _ShownText(value):
    # A cell of a table or summary: a number with a fraction takes the
    # decimal sign of the numbers the program shows; anything else is its
    # plain text.
    text = str(value)
    if isinstance(value, (float, np.floating)) and _DECIMAL_SIGN != ".":
        text = text.replace(".", _DECIMAL_SIGN)
    return text


def _FlatList(values):
    # Any nesting becomes one flat list of its leaves.
    result = []

    def walk(item):
        if isinstance(item, (str, bytes)):
            result.append(item)
        elif isinstance(item, np.ndarray):
            for element in item.flatten().tolist():
                result.append(element)
        else:
            try:
                iterator = iter(item)
            except TypeError:
                result.append(item)
                return
            for element in iterator:
                walk(element)
    walk(values)
    return result


def _CleanRange(pair):
    if pair is None:
        return (None, None)
    lower, upper = pair[0], pair[1]
    if lower is None and upper is None:
        return (None, None)
    if lower is None:
        return (None, float(upper))
    if upper is None:
        return (float(lower), None)
    return (float(lower), float(upper))


_LINESTYLES = {"-": 0, "--": 1, ".": 2, "-.": 3, "-..": 4}
_MARKERS = {"+": 0, "o": 1, "0": 1, "x": 2, "^": 3, "v": 4, "s": 5, "d": 6, "8": 7, "~": 8, "": 9, "a": 10}
_GRAPHTYPES = {"h": 0, "hist": 0, "c": 1, "curve": 1, "p": 2, "points": 2, "b": 3, "both": 3}


def _ColorCode(color):
    if color is None:
        return -1
    if isinstance(color, str) and color.startswith("#") and _reHexColor.match(color):
        red, green, blue = int(color[1:3], 16), int(color[3:5], 16), int(color[5:7], 16)
    elif not isinstance(color, str) and len(color) == 3:
        red, green, blue = [int(abs(element)) % 256 for element in color]
    else:
        raise ValueError(color)
    code = red + 256 * green + 65536 * blue
    if code < -1 or code > 16777215:
        raise ValueError(color)
    return code


class _ZelGraph(object):
    def __call__(self, title="User Graph", xlabel="X axis", ylabel="Y axis", yylabel="YY axis",
                 xlinear=True, ylinear=True, yylinear=True, xrange=None, yrange=None, yyrange=None, xbars_id=""):
        _logger.info("graph(%r, %r, %r, %r, %r, %r, %r, %r, %r, %r, %r)" % (
            title, xlabel, ylabel, yylabel, xlinear, ylinear, yylinear, xrange, yrange, yyrange, xbars_id))
        try:
            title, xlabel, ylabel, yylabel = str(title), str(xlabel), str(ylabel), str(yylabel)
            xlinear, ylinear, yylinear = bool(xlinear), bool(ylinear), bool(yylinear)
        except _ZelException:
            raise
        except Exception:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_DATATYPE)
        if len(_graph) >= _MAX_GRAPHS:
            raise _ZelException(_ZEL_ERROR_GRAPH_TOO_MANY)
        xrange, yrange, yyrange = _CleanRange(xrange), _CleanRange(yrange), _CleanRange(yyrange)
        try:
            xbars_id = str(xbars_id)
        except Exception:
            xbars_id = ""
        try:
            _graph.append({"title": title, "xlabel": xlabel, "ylabel": ylabel, "yylabel": yylabel,
                           "xlinear": xlinear, "ylinear": ylinear, "yylinear": yylinear,
                           "xrange": xrange, "yrange": yrange, "yyrange": yyrange,
                           "xbars_id": xbars_id, "graph": []})
        except _ZelException:
            raise
        except Exception:
            raise _ZelException(_ZEL_ERROR_GRAPH_CREATE)
        return self

    def add(self, name, x, y, yyaxis=False, color=None, linestyle="-", marker="a", graphtype="both"):
        _logger.info("graph.add(%r, %r, %r, %r, %r, %r, %r, %r)" % (
            name, x, y, yyaxis, color, linestyle, marker, graphtype))
        try:
            report = _graph[-1]
            curves = report["graph"]
        except Exception:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_ADD)
        n = len(curves)
        try:
            x = _FlatList(x)
            y = _FlatList(y)
        except Exception:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_ARGTYPE)
        try:
            if name is None or (isinstance(name, str) and name == ""):
                name = "Data Set %d" % (n + 1)
            name = str(name)
            yyaxis = bool(yyaxis)
            x = np.array(x, dtype=float)
            y = np.array(y, dtype=float)
        except Exception:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_DATATYPE)
        if x.size == 0:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_ARGLEN_1)
        if x.size != y.size:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_ARGLEN_2)
        if n >= _MAX_PLOTS:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_OVERLAY_MAX)
        try:
            x = x.tolist()
            y = y.tolist()
        except Exception:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_ARGTYPE)
        try:
            color = _ColorCode(color)
        except Exception:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_COLOR)
        if not isinstance(linestyle, str) or linestyle not in _LINESTYLES:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_LINESTYLE)
        try:
            marker = _MARKERS[("" if marker is None else marker).lower()]
        except Exception:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_MARKER)
        try:
            graphtype = _GRAPHTYPES[graphtype.lower()]
        except Exception:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_GRAPHTYPE)
        try:
            curves.append({"name": name, "x": x, "y": y, "yaxis": not yyaxis, "color": color,
                           "linestyle": _LINESTYLES[linestyle], "marker": marker, "graphtype": graphtype})
        except Exception:
            raise _ZelException(_ZEL_ERROR_GRAPH_BAD_ADD)
        return self

    def addyy(self, name, xx, yy, color=None, linestyle="-", marker="a", graphtype="both"):
        return self.add(name, xx, yy, True, color, linestyle, marker, graphtype)


class _ZelTable(object):
    def __call__(self, title="User Table"):
        _logger.info("table(%r)" % (title,))
        try:
            if title is None or (isinstance(title, str) and title == ""):
                title = "User Table"
            title = str(title)
        except Exception:
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_DATATYPE)
        if len(_table) >= _MAX_TABLES:
            raise _ZelException(_ZEL_ERROR_TABLE_TOO_MANY)
        try:
            _table.append({"title": title, "tables": []})
        except Exception:
            raise _ZelException(_ZEL_ERROR_TABLE_CREATE)
        return self

    def addtable(self, name):
        _logger.info("table.addtable(%r)" % (name,))
        try:
            tables = _table[-1]["tables"]
        except Exception:
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_ADD)
        try:
            if name is None or (isinstance(name, str) and name == ""):
                name = "Table %d" % (len(tables) + 1)
            name = str(name)
        except Exception:
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_DATATYPE)
        try:
            tables.append({"name": name, "columns": []})
        except Exception:
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_ADD)
        return self

    def addcolumn(self, header, values):
        _logger.info("table.addcolumn(%r, %r)" % (header, values))
        try:
            columns = _table[-1]["tables"][-1]["columns"]
        except Exception:
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_ADDCOLUMN)
        c = len(columns)
        if c >= _MAX_TABLE_COL:
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_COL_MAX)
        try:
            values = _FlatList(values)
        except Exception:
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_ARGTYPE)
        try:
            if header is None or (isinstance(header, str) and header == ""):
                header = "Column %d" % (c + 1)
            column = [_ShownText(header)] + [_ShownText(value) for value in values]
        except Exception:
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_DATATYPE)
        if len(column) < 2 or (c > 0 and len(column) != len(columns[-1])):
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_ARGLEN)
        if len(column) - 1 > _MAX_TABLE_COL_LEN:
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_COL_LEN)
        try:
            columns.append(column)
        except Exception:
            raise _ZelException(_ZEL_ERROR_TABLE_BAD_ADDCOLUMN)
        return self


class _ZelSummary(object):
    def __call__(self, title="User Summary"):
        _logger.info("summary(%r)" % (title,))
        try:
            if title is None or (isinstance(title, str) and title == ""):
                title = "Summary"
            title = str(title)
        except Exception:
            raise _ZelException(_ZEL_ERROR_SUMMARY_BAD_DATATYPE)
        if len(_summary) >= _MAX_SUMMARIES:
            raise _ZelException(_ZEL_ERROR_SUMMARY_TOO_MANY)
        try:
            _summary.append({"title": title, "summaries": []})
        except Exception:
            raise _ZelException(_ZEL_ERROR_SUMMARY_CREATE)
        return self

    def add(self, name, labels, values):
        _logger.info("summary.add(%r, %r, %r)" % (name, labels, values))
        try:
            sections = _summary[-1]["summaries"]
        except Exception:
            raise _ZelException(_ZEL_ERROR_SUMMARY_BAD_ADD)
        try:
            labels = _FlatList(labels)
            values = _FlatList(values)
        except Exception:
            raise _ZelException(_ZEL_ERROR_SUMMARY_BAD_ARGTYPE)
        try:
            if name is None or (isinstance(name, str) and name == ""):
                name = "Section %d" % (len(sections) + 1)
            name = str(name)
            labels = [_ShownText(label) for label in labels]
            values = [_ShownText(value) for value in values]
        except Exception:
            raise _ZelException(_ZEL_ERROR_SUMMARY_BAD_DATATYPE)
        if len(labels) == 0 or len(labels) != len(values):
            raise _ZelException(_ZEL_ERROR_SUMMARY_BAD_ARGLEN)
        if len(labels) > _MAX_SUMMARY_LEN:
            raise _ZelException(_ZEL_ERROR_SUMMARY_BAD_COL_LEN)
        try:
            sections.append({"name": name, "labels": labels, "values": values})
        except Exception:
            raise _ZelException(_ZEL_ERROR_SUMMARY_CREATE)
        return self


graph = _ZelGraph()
table = _ZelTable()
summary = _ZelSummary()


# Data access: the sample data the program put into the parameters.

_ZEL_ERROR_ISOTHERM_BAD_ARG = "Isotherm (press_type='%s') was not expected in zel.isotherm; press_type is 'rel' or 'abs'."
_ZEL_ERROR_OVERLAYS_BAD_ARG = "Overlays (press_type='%s') was not expected in zel.overlays; press_type is 'rel' or 'abs'."
_ZEL_ERROR_SAMPLEINFO_BAD_ARG = "Unidentified item keyword in zel.sample_information.\nCall zel.sample_information() with no arguments to see the available keywords'."
_ZEL_ERROR_SAMPLEINFO_NAMED_ARG = "Overlay (overlay_number=%%s) was not expected in zel.sample_information; overlay_number should be between 0 and %s," % _MAX_OVERLAYS
_ZEL_ERROR_OVERLAY_NAMED_ARG = "Overlay (overlay_number=%%s, press_type='%%s') was not expected in zel.overlay; overlay_number should be between 1 and %s, press_type should be 'rel' or 'abs'." % _MAX_OVERLAYS
_ZEL_ERROR_IMPORT_NAMED_ARG = "Imported data (import_number=%%s) was not expected in zel.imported_pore_data; import_number should be between 1 and %s. " % _MAX_OVERLAYS
_ZEL_ERROR_ADSORPTIVES_NAMED_ARG = "Adsorptive data (overlay_number=%%s) was not expected in zel.adsorptive_data; overlay_number should be between 0 and %s. " % _MAX_OVERLAYS
_ZEL_ERROR_REPORT_BAD_SAMPLENUM = "Identifier (sample_number=%%s) was not expected in zel.report; sample_number should be between 0 and %s. " % _MAX_OVERLAYS
_ZEL_ERROR_REPORT_BAD_REPORTNAME = "Identifier (report_name='%s') was not expected in zel.report;\nreport_name is bet, tplot, bjhads, bjhdes, dhads, dhdes, dft, nldft, hk "
_ZEL_ERROR_REPORT_BAD_RESULTNAME = ("Identifier (result='%s') was not expected in zel.report; \n"
                                    "bet results are 'surface area', 'bet constant', 'monolayer capacity'\n"
                                    "tplot results are 'external surface area', 'micropore volume'\n"
                                    "distribution results are 'incremental distribution'")
_ZEL_ERROR_SAMPLE_INFO_ITEM_NOTAVAIL = "the sample information item '%s' is not available"
_ZEL_ERROR_CHEM_ISOTHERM_BAD_ARG = "Isotherm (branch='%s') was not expected in zel.chem_isotherm; branch is 'primary', 'repeat' or 'difference'."
_ZEL_ERROR_CHEM_ISOTHERM_BAD_ITEM = "The argument item='%s' was not expected in zel.chem_isotherm; allowed item is 'sample temperature'."
_ZEL_ERROR_CHEM_ISOTHERM_BAD_ARG_COMBINATION = "Arguments (branch='%s') and (item='%s') are not compatible in zel.chem_isotherm"
_ZEL_ERROR_CHEM_OVERLAYS_BAD_ARG = "Overlays (branch='%s') was not expected in zel.chem_overlays; branch is 'primary', 'repeat' or 'difference'."
_ZEL_ERROR_CHEM_OVERLAYS_BAD_NUMBER = "Invalid overlay number ('%d')."
_ZEL_ERROR_CHEM_METALS_BAD_ARG = "Metals (='%s') was not expected in zel.chem_overlays; branch is 'primary', 'repeat' or 'difference'."
_ZEL_ERROR_DYNCHEM_EXPERIMENT_BAD_INDEX = "Experiment number (exp_num=%d, sec_num=%d) is unavailable.  NOTE: experiment numbers begin at one"
_ZEL_ERROR_INTRUSION_BAD_CYCLE = "cycle index exceeds bounds in zel.intrusion or zel.extrusion"
_ZEL_ERROR_INTRUSION_BAD_XAXIS = "xaxis type not recognized in zel.intrusion or zel.extrusion. xaxis is 'pressure' or 'diameter'  "
_ZEL_ERROR_HG_PROPERTY_NOTAVAIL = "the mercury property '%s' is not available"
_ZEL_ERROR_HG_MATERIAL_PROPERTY_NOTAVAIL = "the material property '%s' is not available"


def _Number(value, low, high):
    # The number when it is an integer from low to high, else None.
    try:
        number = int(value)
    except Exception:
        return None
    if number < low or number > high:
        return None
    return number


def _Empty():
    return np.array([])


def isotherm(press_type="rel"):
    _logger.info("isotherm(%r)" % (press_type,))
    _CheckType([_ZEL_TYPE_PHYSISORPTION])
    try:
        kind = press_type.lower()
    except Exception:
        kind = None
    if kind not in ("rel", "abs"):
        raise _ZelException(_ZEL_ERROR_ISOTHERM_BAD_ARG % "?")
    return _PhysIsotherm(_param.get("Isotherm"), kind)


def _PhysIsotherm(data, kind):
    try:
        rel, absolute, quantity, points, warm, cold, mass, description = data
        return (np.array(absolute if kind == "abs" else rel), np.array(quantity), points, warm, cold, mass,
                description)
    except Exception:
        return (_Empty(), _Empty(), 0, 0.0, 0.0, 0.0, "")


def overlay(overlay_number=1, press_type="rel"):
    _logger.info("overlay(%r, %r)" % (overlay_number, press_type))
    _CheckType([_ZEL_TYPE_PHYSISORPTION])
    try:
        kind = press_type.lower()
    except Exception:
        kind = None
    number = _Number(overlay_number, 1, _MAX_OVERLAYS)
    kindOk = kind in ("rel", "abs")
    if number is None or not kindOk:
        raise _ZelException(_ZEL_ERROR_OVERLAY_NAMED_ARG % ("?" if number is None else number,
                                                             kind if kindOk else "?"))
    try:
        data = _param["Overlay"][number]
    except Exception:
        data = None
    return _PhysIsotherm(data, kind)


def imported_pore_data(import_number=1):
    _logger.info("imported_pore_data(%r)" % (import_number,))
    _CheckType([_ZEL_TYPE_PHYSISORPTION])
    number = _Number(import_number, 1, _MAX_OVERLAYS)
    if number is None:
        raise _ZelException(_ZEL_ERROR_IMPORT_NAMED_ARG % "?")
    try:
        entry = _param["Import"][number]
        name = list(entry.keys())[0]
        x, y = entry[name]
        return (np.array(x), np.array(y), name)
    except Exception:
        return (_Empty(), _Empty(), "")


def adsorptive_data(sample_number=0):
    _logger.info("adsorptive_data(%r)" % (sample_number,))
    _CheckType([_ZEL_TYPE_PHYSISORPTION, _ZEL_TYPE_CHEMISORPTION, _ZEL_TYPE_DYNAMIC_CHEMISORPTION])
    number = _Number(sample_number, 0, _MAX_OVERLAYS)
    if number is None:
        raise _ZelException(_ZEL_ERROR_ADSORPTIVES_NAMED_ARG % "?")
    try:
        info = _param["SampleInfo"][number]
        return (info["molecular csa"], info["hard sphere diameter"], info["density conversion factor"],
                info["molecular weight"], info["analysis gas"])
    except Exception:
        return (0.0, 0.0, 0.0, 0.0, "")


def sample_information(item="", sample_number=0):
    _logger.info("sample_information(%r, %r)" % (item, sample_number))
    number = _Number(sample_number, 0, _MAX_OVERLAYS)
    if number is None:
        raise _ZelException(_ZEL_ERROR_SAMPLEINFO_NAMED_ARG % "?")
    info = _param["SampleInfo"][number]
    if item == "":
        return list(info.keys())
    if item in info:
        return info[item]
    raise _ZelException(_ZEL_ERROR_SAMPLEINFO_BAD_ARG)


def report(report_name="", result="", sample_number=0):
    _logger.info("report(%r, %r, %r)" % (report_name, result, sample_number))
    number = _Number(sample_number, 0, _MAX_OVERLAYS)
    if number is None:
        raise _ZelException(_ZEL_ERROR_REPORT_BAD_SAMPLENUM % "?")
    reports = _param.get("ReportData", {}).get(number) if isinstance(_param.get("ReportData"), dict) else None
    if not reports:
        return 0.0
    if report_name == "":
        return list(reports.keys())
    results = reports[report_name]
    if result == "":
        return list(results.keys())
    value = results[result]
    if result == "incremental distribution":
        try:
            return (np.array(value[0], dtype=float), np.array(value[1], dtype=float), "incremental distribution")
        except Exception:
            return (_Empty(), _Empty(), "")
    return value


def _ChemArguments(branch, item):
    try:
        kind = branch.lower()
    except Exception:
        raise _ZelException(_ZEL_ERROR_CHEM_ISOTHERM_BAD_ARG % (branch,))
    if kind not in ("primary", "repeat", "difference"):
        raise _ZelException(_ZEL_ERROR_CHEM_ISOTHERM_BAD_ARG % (branch,))
    if item is not None and item != "sample temperature":
        raise _ZelException(_ZEL_ERROR_CHEM_ISOTHERM_BAD_ITEM % (item,))
    if kind == "difference" and item == "sample temperature":
        raise _ZelException(_ZEL_ERROR_CHEM_ISOTHERM_BAD_ARG_COMBINATION % (branch, item))
    return kind


def _ChemSelect(data, kind, item):
    p, q, t, rp, rq, rt, dq = data
    if kind == "primary":
        return np.array(t) if item else (np.array(p), np.array(q))
    if kind == "repeat":
        return np.array(rt) if item else (np.array(rp), np.array(rq))
    return (np.array(p), np.array(dq))


def chem_isotherm(branch="primary", item=None):
    _logger.info("chem_isotherm(%r, %r)" % (branch, item))
    _CheckType([_ZEL_TYPE_CHEMISORPTION])
    kind = _ChemArguments(branch, item)
    try:
        return _ChemSelect(_param["Isotherm"], kind, item)
    except Exception:
        return (_Empty(), _Empty())


def chem_overlay(overlay_number=1, branch="primary", item=None):
    _logger.info("chem_overlay(%r, %r, %r)" % (overlay_number, branch, item))
    _CheckType([_ZEL_TYPE_CHEMISORPTION])
    kind = _ChemArguments(branch, item)
    number = _Number(overlay_number, 1, _MAX_OVERLAYS)
    if number is None:
        raise _ZelException(_ZEL_ERROR_CHEM_OVERLAYS_BAD_ARG % (branch,))
    overlays = _param.get("Overlay", {})
    if number not in overlays:
        raise _ZelException(_ZEL_ERROR_CHEM_OVERLAYS_BAD_NUMBER % number)
    try:
        return _ChemSelect(overlays[number], kind, item)
    except Exception:
        raise _ZelException(_ZEL_ERROR_CHEM_ISOTHERM_BAD_ARG % (branch,))


def metal_composition(metal="", metal_property="", sample_number=0):
    _logger.info("metal_composition(%r, %r, %r)" % (metal, metal_property, sample_number))
    _CheckType([_ZEL_TYPE_CHEMISORPTION, _ZEL_TYPE_DYNAMIC_CHEMISORPTION])
    number = _Number(sample_number, 0, _MAX_OVERLAYS)
    if number is None:
        raise _ZelException(_ZEL_ERROR_CHEM_METALS_BAD_ARG % "?")
    metals = _param["Metals"][number]
    if metal == "":
        return list(metals.keys())
    if metal not in metals:
        return []
    if metal_property == "":
        return metals[metal]
    return metals[metal][metal_property]


def dyn_chem_experiment_all():
    _logger.info("dyn_chem_experiment_all()")
    _CheckType([_ZEL_TYPE_DYNAMIC_CHEMISORPTION])
    return _param.get("AllExperiments", [])


def dyn_chem_experiment(exp_num, sec_num=0, item=""):
    _logger.info("dyn_chem_experiment(%r, %r, %r)" % (exp_num, sec_num, item))
    _CheckType([_ZEL_TYPE_DYNAMIC_CHEMISORPTION])
    try:
        experiment, secondary = int(exp_num), int(sec_num)
        bad = experiment < 1 or secondary < 0
    except Exception:
        bad = True
    if bad:
        try:
            text = _ZEL_ERROR_DYNCHEM_EXPERIMENT_BAD_INDEX % (exp_num, sec_num)
        except Exception:
            text = _ZEL_ERROR_DYNCHEM_EXPERIMENT_BAD_INDEX % (0, 0)
        raise _ZelException(text)
    try:
        entry = _param["AllExperiments"][experiment][secondary]
    except Exception:
        return []
    if item == "":
        return entry
    return entry.get(item, [])


def intrusion(xaxis="pressure", cycle=1):
    _logger.info("intrusion(%r, %r)" % (xaxis, cycle))
    _CheckType([_ZEL_TYPE_HGPOROSIMETRY])
    return intrusion_data(xaxis, (int(cycle) - 1) * 2)


def extrusion(xaxis="pressure", cycle=1):
    _logger.info("extrusion(%r, %r)" % (xaxis, cycle))
    _CheckType([_ZEL_TYPE_HGPOROSIMETRY])
    return intrusion_data(xaxis, (int(cycle) - 1) * 2 + 1)


def intrusion_data(xaxis, half_cycle):
    try:
        axis = xaxis.lower()
    except Exception:
        axis = None
    if axis not in ("pressure", "diameter"):
        raise _ZelException(_ZEL_ERROR_INTRUSION_BAD_XAXIS)
    data = _param["Intrusion"][0]
    x = data[axis]
    volume = data["volume"]
    starts = list(data["start index"])
    if half_cycle < 0 or half_cycle > len(starts):
        raise _ZelException(_ZEL_ERROR_INTRUSION_BAD_CYCLE)
    starts.append(len(x))
    try:
        begin, end = starts[half_cycle], starts[half_cycle + 1]
        return (np.array(x[begin:end]), np.array(volume[begin:end]))
    except Exception:
        return (_Empty(), _Empty())


def material_properties(property="", sample_number=0):
    _logger.info("material_properties(%r, %r)" % (property, sample_number))
    _CheckType([_ZEL_TYPE_HGPOROSIMETRY])
    properties = _param["MaterialProperties"][sample_number]
    if property == "":
        return list(properties.keys())
    if property in properties:
        return properties[property]
    raise _ZelException(_ZEL_ERROR_HG_MATERIAL_PROPERTY_NOTAVAIL % (property,))


def mercury_properties(property="", sample_number=0):
    _logger.info("mercury_properties(%r, %r)" % (property, sample_number))
    _CheckType([_ZEL_TYPE_HGPOROSIMETRY])
    properties = _param["MercuryProperties"][sample_number]
    if property == "":
        return list(properties.keys())
    if property in properties:
        return properties[property]
    raise _ZelException(_ZEL_ERROR_HG_PROPERTY_NOTAVAIL % (property,))
