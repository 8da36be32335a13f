"""The Python module against the batch tool, and its arrays, errors and Dask path.

PYTHONPATH names the build's python folder and VARNEL_CLI the batch tool (tests/CMakeLists.txt).
"""

import csv
import io
import os
import re
import signal
import subprocess
import threading
import time

import numpy as np
import pytest

import varnel_diz as vz

CLI = os.environ.get("VARNEL_CLI", "varnel-diz-cli")
NAN = float("nan")


def cell(column, x):
    """A number as the batch tool reads it; NaN, the module's automatic first approach, is an empty cell there."""
    return "" if column in ("V0_cm3_mol", "T0_K") and np.isnan(x) else repr(float(x))


def batch(args, header, rows):
    """The batch tool's output table for the rows, as a list of dicts (exit code 0 or 1)."""
    text = ",".join(header) + "\n" + "".join(",".join(cell(c, x) for c, x in zip(header, row)) + "\n" for row in rows)
    done = subprocess.run([CLI] + args, input=text, capture_output=True, text=True)
    assert done.returncode in (0, 1), done.stderr
    return list(csv.DictReader(io.StringIO(done.stdout)))


def assert_same_rows(result, table, inputs):
    """Every column the batch tool prints, to the last digit: its numbers, empty cells as NaN,
    its phase and its status without the line number."""
    columns = [c for c in table[0] if c not in inputs]
    for c in columns:
        assert c in result, c
    assert set(result) == set(columns), set(result) ^ set(columns)
    for i, row in enumerate(table):
        for c in columns:
            got = result[c].reshape(-1)[i]
            if c == "status":
                assert got == re.sub(r"^line \d+: ", "", row[c]), (i, row)
            elif c == "phase":
                assert got == row[c], (i, c, row)
            elif row[c] == "":
                assert np.isnan(got), (i, c, got, row)
            else:
                assert got == float(row[c]), (i, c, got, row)


# One table per calculation and way of giving its inputs: liquid, vapour, supercritical, metastable
# and two-phase states, the critical region, and the bad rows (0, negative, NaN, inf).
BAD = [0.0, -5.0, NAN, float("inf")]
CASES = [
    ("properties", [], {"T_C": [25, 300, 400, 25, -10, 374, 25, 0, *BAD], "P_MPa": [0.1, 0.1, 50, 2000, 100, 22.1, *BAD, 1, 1]}),
    ("properties", [], {"T_K": [300, 500, 700, 640, 300, 250, 300, 300], "V_cm3_mol": [18, 1000, 100, 60, 14, 20, 0, -1]}),
    ("properties", [], {"T_K": [300, 450, 700, 300], "rho_kg_m3": [997, 10, 300, 0]}),
    ("properties", [], {"T_C": [25, 350], "rho_g_cm3": [1.0, 0.3]}),
    ("pressure", [], {"T_K": [300, 300, 300, 700, 250, 300, 300], "V_cm3_mol": [18, 1000, 5e6, 40, 20, 0, NAN]}),
    ("pressure", [], {"T_C": [25, 25], "rho_kg_m3": [1e-310, 500]}),
    ("volume", [], {"T_C": [25, 150, 400, 25, 0, -300], "P_MPa": [0.1, 0.1, 30, 0, 0.1, 1]}),
    ("volume", [], {"T_K": [300, 300, 300, 300], "P_MPa": [0.1, 0.1, 0.1, 0.1], "V0_cm3_mol": [18, 2e4, NAN, float("inf")]}),
    ("temperature", [], {"P_MPa": [0.1, 0.1, 30, 0, 0.1], "V_cm3_mol": [18.07734285631749, 1000, 100, 18, -1]}),
    ("temperature", [], {"P_MPa": [0.1, 0.1], "rho_g_cm3": [0.99, 0.99], "T0_K": [290, NAN]}),
    ("saturation", ["--mode", "liquid"], {"T_C": [182.4, 190.1, 373.9, 374.0, 0, -1, NAN]}),
    ("saturation", ["--mode", "vapour"], {"T_K": [300, 646.7817, 647.1271494225272]}),
    ("saturation", ["--mode", "liquid"], {"P_MPa": [0.1, 10, 22.05, 23, 0]}),
    ("homogenization", [], {"rho_kg_m3": [950, 950, 950, 100, 1200, 0]}),
    ("homogenization", [], {"V_cm3_mol": [20, 20, 20, 100, 2000, 20], "T_C": [25, 100, 300, 300, 200, NAN]}),
]


@pytest.mark.parametrize("command,args,inputs", CASES, ids=[f"{c[0]}-{'-'.join(c[2])}" for c in CASES])
def test_rows_are_the_batch_tools(command, args, inputs):
    table = batch([command] + args, list(inputs), list(zip(*inputs.values())))
    options = {"mode": args[1]} if args else {}
    result = getattr(vz, command)(**{k: np.array(v, dtype=float) for k, v in inputs.items()}, **options)
    assert_same_rows(result, table, inputs)


def test_isochore_is_the_batch_tools():
    done = subprocess.run([CLI, "isochore", "--V_cm3_mol", "25", "--min_C", "0", "--max_C", "400", "--step_C", "7.5"],
                          capture_output=True, text=True, check=True)
    table = list(csv.DictReader(io.StringIO(done.stdout)))
    result = vz.isochore(V_cm3_mol=25, min_C=0, max_C=400, step_C=7.5)
    assert len(table) == result["T_C"].shape[0] == 54
    assert_same_rows(result, table, [])
    assert {"liquid + vapour", "liquid"} <= set(result["phase"])


def test_a_grid_broadcasts_against_a_vector_on_any_thread_count():
    # 48 x 40 states: more than one block, so that the threads share them.
    T = np.linspace(280.0, 900.0, 48 * 40).reshape(48, 40)
    P = np.geomspace(0.05, 500.0, 40)
    one = vz.properties(T_K=T, P_MPa=P, threads=1)
    three = vz.properties(T_K=T, P_MPa=P, threads=3)
    flat = vz.properties(T_K=T.ravel(), P_MPa=np.tile(P, 48))
    for c in one:
        assert one[c].shape == (48, 40)
        assert one[c].dtype == (object if c in ("phase", "status") else np.float64)
        if c in ("phase", "status"):
            assert (one[c] == three[c]).all() and (one[c].ravel() == flat[c]).all()
        else:
            np.testing.assert_array_equal(one[c], three[c])
            np.testing.assert_array_equal(one[c].ravel(), flat[c])
    scalar = vz.properties(T_K=T[7, 3], P_MPa=P[3])
    assert scalar["G_J_mol"].shape == () and scalar["G_J_mol"] == one["G_J_mol"][7, 3]


def test_states_without_a_result_give_nan_and_their_reason():
    r = vz.properties(T_C=[25, -300, NAN, float("-inf"), 25], P_MPa=[0, 1, 1, 1, 1e-30])
    assert np.isnan(r["V_cm3_mol"][:4]).all() and np.isnan(r["Cp_J_molK"][:4]).all()
    assert list(r["status"][:4]) == ["missing input: T and P must be positive", "missing input: T and P must be positive",
                                     "T_C 'nan' is not a number", "T_C '-inf' is not a number"]
    assert list(r["phase"][:4]) == [""] * 4
    # Inside the two-phase region: the lever rule's values, no single-phase ones.
    two = vz.properties(T_K=400, V_cm3_mol=1000)
    assert two["phase"] == "liquid + vapour" and np.isfinite(two["G_J_mol"]) and np.isfinite(two["P_MPa"])
    assert np.isnan(two["Cp_J_molK"]) and np.isnan(two["eps_r"])
    assert two["status"] == ("no result for Cv_J_molK, Cp_J_molK, w_m_s, muJT_K_MPa, eta_Pa_s, eps_r: "
                             "liquid + vapour, no single-phase value")
    assert vz.properties(T_K=[], P_MPa=[])["status"].shape == (0,)


@pytest.mark.parametrize("call,error,words", [
    (lambda: vz.properties(T=300, P_MPa=1), TypeError, "unexpected keyword argument 'T'"),
    (lambda: vz.properties(T_K=300), TypeError, "give the pressure"),
    (lambda: vz.properties(T_K=300, T_C=25, P_MPa=1), TypeError, "give either T_K or T_C, not both"),
    (lambda: vz.properties(T_K=300, P_MPa=1, V_cm3_mol=18), TypeError, "give either P_MPa or V_cm3_mol"),
    (lambda: vz.properties(T_K=np.ones((3, 2)), P_MPa=np.ones(3)), ValueError, "T_K (3, 2), P_MPa (3,)"),
    (lambda: vz.properties(T_K="300", P_MPa=1), TypeError, "T_K must be a number"),
    (lambda: vz.properties(T_K=300, P_MPa=1, threads=0), ValueError, "threads"),
    (lambda: vz.saturation(T_C=100, mode="gas"), ValueError, "mode"),
    (lambda: vz.isochore(V_cm3_mol=18, min_C=-1, max_C=10, step_C=1), ValueError, "min_C"),
    (lambda: vz.isochore(V_cm3_mol=18, min_C=0, max_C=10, step_C=0), ValueError, "step_C"),
    (lambda: vz.isochore(V_cm3_mol=[18, 19], min_C=0, max_C=10, step_C=1), TypeError, "single number"),
])
def test_wrong_keywords_and_shapes_raise_at_once(call, error, words):
    with pytest.raises(error, match=re.escape(words)):
        call()


def test_ctrl_c_stops_a_long_call_between_blocks():
    T = np.full(2_000_000, 300.0)   # a minute of work on two threads
    timer = threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT))
    start = time.monotonic()
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        vz.properties(T_K=T, P_MPa=0.1, threads=2)
    assert time.monotonic() - start < 5


def test_dask_local_cluster_gives_the_plain_calls_grid():
    da = pytest.importorskip("dask.array")
    distributed = pytest.importorskip("distributed")
    import varnel_diz.dask as vd

    T = np.linspace(0.0, 800.0, 30)[:, None]
    P = np.geomspace(0.1, 1000.0, 40)[None, :]
    plain = vz.properties(T_C=T, P_MPa=P)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        lazy = vd.properties(T_C=da.from_array(T, chunks=(7, 1)), P_MPa=da.from_array(P, chunks=(1, 15)))
        assert lazy["Cp_J_molK"].chunks == ((7, 7, 7, 7, 2), (15, 15, 10))
        got = dict(zip(lazy, client.compute(list(lazy.values()), sync=True)))
    assert set(got) == set(plain)
    for c in plain:
        if c in ("phase", "status"):
            assert (got[c] == plain[c]).all()
        else:
            np.testing.assert_array_equal(got[c], plain[c])
    with pytest.raises(ValueError, match="broadcast"):
        vd.properties(T_C=da.ones((3, 2)), P_MPa=da.ones(3))


def test_dask_calls_the_function_once_a_block_however_many_columns_are_computed(monkeypatch):
    dask = pytest.importorskip("dask")
    da = pytest.importorskip("dask.array")
    import functools

    import varnel_diz.dask as vd

    calls = []
    plain = vz.properties

    @functools.wraps(plain)
    def counted(**kw):
        calls.append(np.size(kw["T_C"]))
        return plain(**kw)

    monkeypatch.setattr(vd._v, "properties", counted)
    T = np.linspace(0.0, 800.0, 12)
    lazy = vd.properties(T_C=da.from_array(T, chunks=5), P_MPa=25.0)
    for columns in (["Cp_J_molK"], ["Cp_J_molK", "rho_kg_m3", "phase", "status"]):
        calls.clear()
        got = dask.compute(*[lazy[c] for c in columns], scheduler="sync")
        assert sorted(calls) == [2, 5, 5], columns
        np.testing.assert_array_equal(got[-1], plain(T_C=T, P_MPa=25.0)[columns[-1]])


def test_docstring_examples_hold():
    import doctest

    import varnel_diz.dask
    for module in (vz, varnel_diz.dask):
        failed, tried = doctest.testmod(module, extraglobs={"varnel_diz": vz}, optionflags=doctest.ELLIPSIS)
        assert tried > 0 and failed == 0, module.__name__
