"""Properties of pure water from the Haar-Gallagher-Kell (1984) equation of state, on NumPy arrays.

The calculations of the Varnel DIZ windows and of the batch tool varnel-diz-cli, with the batch
tool's results to the last digit, for one state or for arrays of states of any shape.

Calculations (one function each; see help(varnel_diz.properties) and the like):

  pressure        pressure from temperature and molar volume
  volume          molar volume and density from temperature and pressure
  temperature     temperature from pressure and molar volume
  properties      every property at a state point of T and P, or of T and molar volume
  saturation      homogenization conditions: both coexisting phases at a temperature or pressure
  homogenization  homogenization temperature of a molar volume, and the liquid-vapour equilibrium below it
  isochore        the pressure along one molar volume over a range of temperatures

Inputs are keywords named like the batch tool's input columns, which carry their units:

  T_K or T_C                          temperature in kelvin or degrees Celsius (°C)
  P_MPa                               pressure in MPa
  V_cm3_mol, rho_kg_m3 or rho_g_cm3   molar volume in cm³/mol, or a density

Each is a number or an array of numbers; the inputs of one call broadcast together by NumPy's rules
(a (400, 1) column of temperatures against a (5000,) row of pressures gives a (400, 5000) grid).
The result is a dict keyed by the batch tool's output columns: float64 arrays of the broadcast
shape, NaN where a state has no value, and, of that shape too, phase (where the batch tool has a
phase column) and status, holding Python strings (NumPy object arrays, each distinct text stored
once, so that they cost 8 bytes a state whatever their length):

  phase    the state's phase as the windows name it: "liquid", "vapour", "supercritical",
           "liquid + vapour", "metastable liquid (vapour stable)", "metastable liquid (ice VI
           stable)" ...; "" where there is no state
  status   "ok", or why the state has no result, in the batch tool's words ("missing input: T and
           P must be positive", "T_K 'nan' is not a number", "no result for Cv_J_molK, ...: liquid +
           vapour, no single-phase value", ...)

Bad data never raises: a state without a result has NaN in the columns it lacks and its reason in
status. A wrong keyword, a missing or doubled input, or shapes that do not broadcast raise
TypeError or ValueError at once, before any work.

The work runs without the GIL, in blocks of rows spread over threads (threads=None: every core;
threads=1: the calling thread's share only); Ctrl+C stops it between blocks with KeyboardInterrupt.
For arrays larger than memory, or spread over a cluster, see varnel_diz.dask.

Example:

  >>> import numpy as np, varnel_diz
  >>> r = varnel_diz.properties(T_C=25, P_MPa=0.1)
  >>> float(r["rho_kg_m3"]), str(r["phase"]), str(r["status"])      # doctest: +ELLIPSIS
  (997.0..., 'liquid', 'ok')
  >>> grid = varnel_diz.properties(T_C=np.linspace(0, 800, 5)[:, None], P_MPa=[0.1, 10, 100])
  >>> grid["Cp_J_molK"].shape
  (5, 3)
"""

import numpy as _np

from . import _core

__all__ = ["pressure", "volume", "temperature", "properties", "saturation", "homogenization", "isochore",
           "PROPERTY_COLUMNS"]

#: The property columns of properties(), after the state point's, in order.
PROPERTY_COLUMNS = tuple(_core.property_columns)

# The words of every phase code; code -1 (no phase) takes the last, "".
_PHASE_WORDS = _np.array([_core.phase_words(c) for c in range(_core.phase_codes)] + [""], dtype=object)

_VOLUME_KINDS = {"V_cm3_mol": 0, "rho_kg_m3": 1, "rho_g_cm3": 2}


def _number_array(name, value):
    """The input as a float64 array; TypeError for what is not numbers."""
    if value is None:
        return None
    try:
        a = _np.asarray(value)
    except Exception as e:   # ragged nested lists and the like
        raise TypeError(f"{name} must be a number or an array of numbers: {e}") from None
    if a.dtype == object or not (a.dtype.kind in "biuf" or a.size == 0):
        raise TypeError(f"{name} must be a number or an array of numbers, not {a.dtype} data")
    return a.astype(_np.float64, copy=False)


def _one_of(given, names, what, required=True):
    """The one keyword of `names` that is given, as (name, array); TypeError for none or two."""
    present = [n for n in names if given.get(n) is not None]
    if len(present) > 1:
        raise TypeError(f"give either {present[0]} or {present[1]}, not both")
    if not present:
        if required:
            raise TypeError(f"give the {what}")
        return None, None
    return present[0], _number_array(present[0], given[present[0]])


def _broadcast(named):
    """Broadcasts the named arrays (None: absent); returns the shape and flat contiguous copies."""
    present = [(n, a) for n, a in named if a is not None]
    try:
        shape = _np.broadcast_shapes(*(a.shape for _, a in present))
    except ValueError:
        shapes = ", ".join(f"{n} {a.shape}" for n, a in present)
        raise ValueError(f"the shapes of the inputs do not broadcast together: {shapes}") from None
    flat = [None if a is None else _np.ascontiguousarray(_np.broadcast_to(a, shape)).reshape(-1) for _, a in named]
    return shape, flat


def _threads(threads):
    if threads is None:
        return None
    if isinstance(threads, bool) or not isinstance(threads, (int, _np.integer)) or threads < 1:
        raise ValueError(f"threads must be a whole number, 1 or more, or None for every core; not {threads!r}")
    return int(threads)


def _result(shape, columns, out, phase=True):
    """The dict of a _core call's (values, phase, status, texts): the named columns (None: skipped),
    then phase (where the calculation has one) and status."""
    values, codes, status, texts = out
    result = {}
    for name, row in zip(columns, values):
        if name is not None:
            result[name] = row.reshape(shape)
    if phase:
        result["phase"] = _PHASE_WORDS[codes].reshape(shape)
    result["status"] = _np.array(texts, dtype=object)[status].reshape(shape)
    return result


def pressure(*, T_K=None, T_C=None, V_cm3_mol=None, rho_kg_m3=None, rho_g_cm3=None, threads=None):
    """Pressure from temperature and molar volume (the pressure window).

    Inputs: T_K (K) or T_C (°C); V_cm3_mol (cm³/mol), rho_kg_m3 (kg/m³) or rho_g_cm3 (g/cm³).
    Output: P_MPa (MPa), phase, status. No result below 15 cm³/mol or 260 K. Below the critical
    temperature and between the coexisting volumes the state is liquid + vapour, at their
    coexistence pressure.

    Example:

      >>> r = varnel_diz.pressure(T_K=300, V_cm3_mol=[18, 1000, 5e6])
      >>> r["P_MPa"].round(6).tolist(), r["phase"].tolist()
      ([9.74609, 0.003536, 0.000499], ['liquid', 'liquid + vapour', 'vapour'])
    """
    given = locals()
    tname, T = _one_of(given, ("T_K", "T_C"), "temperature (T_K or T_C)")
    vname, x = _one_of(given, tuple(_VOLUME_KINDS), "molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3)")
    threads = _threads(threads)
    shape, (T, x) = _broadcast([(tname, T), (vname, x)])
    return _result(shape, ["P_MPa"], _core.pressure(T, tname == "T_C", x, _VOLUME_KINDS[vname], threads))


def volume(*, T_K=None, T_C=None, P_MPa=None, V0_cm3_mol=None, threads=None):
    """Molar volume and density from temperature and pressure (the molar volume window).

    Inputs: T_K (K) or T_C (°C); P_MPa (MPa); optional V0_cm3_mol (cm³/mol), a first approach of
    the iteration (NaN or absent: automatic, as the window's automatic choice: the stable root, from
    beside the saturation curve, or the ideal gas above the critical temperature).
    Output: V_cm3_mol (cm³/mol), rho_g_cm3 (g/cm³), phase ("metastable liquid (vapour stable)" and
    the like for a root that is not the stable state), status ("no root: change first approach"
    where the iteration finds none from the first approach).

    Example:

      >>> r = varnel_diz.volume(T_C=25, P_MPa=0.1)
      >>> float(r["V_cm3_mol"])      # doctest: +ELLIPSIS
      18.068...
    """
    given = locals()
    tname, T = _one_of(given, ("T_K", "T_C"), "temperature (T_K or T_C)")
    _, P = _one_of(given, ("P_MPa",), "pressure (P_MPa)")
    V0 = _number_array("V0_cm3_mol", V0_cm3_mol)
    threads = _threads(threads)
    shape, (T, P, V0) = _broadcast([(tname, T), ("P_MPa", P), ("V0_cm3_mol", V0)])
    return _result(shape, ["V_cm3_mol", "rho_g_cm3"], _core.volume(T, tname == "T_C", P, V0, threads))


def temperature(*, P_MPa=None, V_cm3_mol=None, rho_kg_m3=None, rho_g_cm3=None, T0_K=None, threads=None):
    """Temperature from pressure and molar volume (the temperature window).

    Inputs: P_MPa (MPa); V_cm3_mol (cm³/mol), rho_kg_m3 (kg/m³) or rho_g_cm3 (g/cm³); optional T0_K
    (K), a first approach (NaN or absent: automatic).
    Output: T_K (K), T_C (°C), phase, status. Automatic: the stable state, liquid + vapour at the
    coexistence temperature of P for a volume between the coexisting volumes.

    Example:

      >>> r = varnel_diz.temperature(P_MPa=0.1, V_cm3_mol=18.07734285631749)
      >>> round(float(r["T_C"]), 6)
      26.85
    """
    given = locals()
    _, P = _one_of(given, ("P_MPa",), "pressure (P_MPa)")
    vname, x = _one_of(given, tuple(_VOLUME_KINDS), "molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3)")
    T0 = _number_array("T0_K", T0_K)
    threads = _threads(threads)
    shape, (P, x, T0) = _broadcast([("P_MPa", P), (vname, x), ("T0_K", T0)])
    return _result(shape, ["T_K", "T_C"], _core.temperature(P, x, _VOLUME_KINDS[vname], T0, threads))


def properties(*, T_K=None, T_C=None, P_MPa=None, V_cm3_mol=None, rho_kg_m3=None, rho_g_cm3=None, threads=None):
    """Every property at a state point of temperature and pressure, or temperature and molar volume.

    Inputs: T_K (K) or T_C (°C); and P_MPa (MPa), or V_cm3_mol (cm³/mol), rho_kg_m3 (kg/m³) or
    rho_g_cm3 (g/cm³). With T and P the molar volume is found as the state-point panel finds it;
    with T and V the pressure is computed from 15 cm³/mol and 260 K up.

    Output: P_MPa or V_cm3_mol (the one not given, MPa or cm³/mol), rho_kg_m3 (kg/m³, unless given),
      f_MPa, phi                      fugacity (MPa) and fugacity coefficient
      U_J_mol H_J_mol S_J_molK A_J_mol G_J_mol
                                      J/mol and J/(mol K), relative to the liquid at the triple point
      U_J_mol_25C H_J_mol_25C S_J_molK_25C A_J_mol_25C G_J_mol_25C
                                      on the 25 °C, 0.1 MPa scale (Robie et al. 1979)
      Cv_J_molK Cp_J_molK             heat capacities, J/(mol K)
      w_m_s muJT_K_MPa eta_Pa_s eps_r speed of sound (m/s), Joule-Thomson coefficient (K/MPa),
                                      viscosity (Pa s), static dielectric constant
      phase, status
    Liquid + vapour (T and V between the coexisting volumes) takes the lever rule for f, U, H, S, A,
    G and has no single-phase Cv, Cp, w, muJT, eta or eps_r (NaN, and status "no result for ...");
    where the equation gives Cv, Cp or w² ≤ 0 those have no result either.

    Example:

      >>> import numpy as np
      >>> r = varnel_diz.properties(T_C=np.array([[25.0], [300.0]]), P_MPa=[0.1, 50.0])
      >>> r["w_m_s"].shape, r["phase"].tolist()
      ((2, 2), [['liquid', 'liquid'], ['vapour', 'liquid']])
    """
    given = locals()
    tname, T = _one_of(given, ("T_K", "T_C"), "temperature (T_K or T_C)")
    xname, x = _one_of(given, ("P_MPa",) + tuple(_VOLUME_KINDS),
                       "pressure (P_MPa) or molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3)")
    threads = _threads(threads)
    shape, (T, x) = _broadcast([(tname, T), (xname, x)])
    kind = -1 if xname == "P_MPa" else _VOLUME_KINDS[xname]
    # The state point's columns that the input does not already hold, as the batch tool shows them.
    state = ["P_MPa" if kind >= 0 else None,
             "V_cm3_mol" if xname != "V_cm3_mol" else None,
             "rho_kg_m3" if xname != "rho_kg_m3" else None]
    return _result(shape, state + list(PROPERTY_COLUMNS), _core.properties(T, tname == "T_C", x, kind, threads))


def saturation(*, T_K=None, T_C=None, P_MPa=None, mode="liquid", threads=None):
    """Homogenization conditions: both coexisting phases at a temperature or pressure (the bubble-dew point window).

    Inputs: T_K (K), T_C (°C) or P_MPa (MPa), the homogenization temperature or pressure; mode,
    the phase into which the system homogenizes: "liquid" (bubble point) or "vapour" (dew point).
    Output: P_MPa (T given) or T_K, T_C (P given); VL_cm3_mol, VV_cm3_mol (cm³/mol), rhoL_g_cm3,
    rhoV_g_cm3 (g/cm³), fL_MPa, fV_MPa (MPa) of the liquid and the vapour; sigma_N_m, the surface
    tension (N/m); passes, the iteration's pass count; status (no phase). Where the
    window's iteration ends on no coexistence point the direct solution of the phase equilibrium
    stands in (status "ok: direct solution of the phase equilibrium", passes NaN); at the equation's
    critical point, one phase (status "ok: at the critical point, one phase", passes 0).

    Example: the densities of fluid inclusions from their homogenization temperatures into the liquid

      >>> r = varnel_diz.saturation(T_C=[182.4, 190.1], mode="liquid")
      >>> r["rhoL_g_cm3"].round(4).tolist()
      [0.8845, 0.876]
    """
    given = locals()
    name, x = _one_of(given, ("T_K", "T_C", "P_MPa"), "temperature (T_K or T_C) or pressure (P_MPa)")
    if mode not in ("liquid", "vapour"):
        raise ValueError(f"mode must be 'liquid' or 'vapour', not {mode!r}")
    threads = _threads(threads)
    shape, (x,) = _broadcast([(name, x)])
    head = ["T_K", "T_C"] if name == "P_MPa" else ["P_MPa"]
    columns = head + list(_core.coexistence_columns) + ["passes"]
    return _result(shape, columns, _core.saturation(x, name, mode == "vapour", threads), phase=False)


def homogenization(*, V_cm3_mol=None, rho_kg_m3=None, rho_g_cm3=None, T_K=None, T_C=None, threads=None):
    """Homogenization temperature of a molar volume, and the liquid-vapour equilibrium below it (the liquid-vapour window).

    Inputs: V_cm3_mol (cm³/mol), rho_kg_m3 (kg/m³) or rho_g_cm3 (g/cm³); optional T_K (K) or T_C
    (°C) below the homogenization temperature.
    Output: Th_K (K), Th_C (°C), the homogenization temperature on the equation's liquid-vapour
    curve (where the coexisting liquid volume, or above the critical volume the vapour volume,
    equals V); with a temperature also P_MPa (MPa), fracL, fracV (volume fractions), VL_cm3_mol,
    VV_cm3_mol (cm³/mol), rhoL_g_cm3, rhoV_g_cm3 (g/cm³), sigma_N_m (N/m); status (no phase).

    Example:

      >>> r = varnel_diz.homogenization(rho_kg_m3=950, T_C=[25, 100])
      >>> r["Th_C"].round(2).tolist(), r["fracV"].round(4).tolist()
      ([111.3, 111.3], [0.0472, 0.0088])
    """
    given = locals()
    vname, x = _one_of(given, tuple(_VOLUME_KINDS), "molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3)")
    tname, T = _one_of(given, ("T_K", "T_C"), "temperature", required=False)
    threads = _threads(threads)
    shape, (x, T) = _broadcast([(vname, x), (tname, T)])
    columns = list(_core.homogenization_columns)
    if T is None:
        columns = columns[:2] + [None] * (len(columns) - 2)
    return _result(shape, columns, _core.homogenization(x, _VOLUME_KINDS[vname], T, tname == "T_C", threads),
                   phase=False)


def isochore(*, V_cm3_mol=None, rho_kg_m3=None, rho_g_cm3=None, min_C, max_C, step_C):
    """The pressure along one molar volume over a range of temperatures (the isochore window).

    Inputs (numbers, not arrays): V_cm3_mol (cm³/mol), rho_kg_m3 (kg/m³) or rho_g_cm3 (g/cm³);
    min_C, max_C, step_C (°C): row i lies at min_C + i step_C, up to the last not above max_C.
    Output: 1-D arrays, one element per row: T_C (°C), P_MPa (MPa), phase, status. Below the
    homogenization temperature of the volume the rows lie on the liquid-vapour curve (phase
    "liquid + vapour"), at the coexistence pressure.
    ValueError for a range the window refuses (min_C below 0 °C, max_C not above min_C, a step
    not positive or giving more than 1000001 rows) or a molar volume of 0 or below.

    Example:

      >>> r = varnel_diz.isochore(V_cm3_mol=18, min_C=0, max_C=300, step_C=1)
      >>> len(r["T_C"]), r["phase"][0], r["phase"][-1]
      (301, 'liquid', 'liquid')
    """
    given = locals()
    vname, x = _one_of(given, tuple(_VOLUME_KINDS), "molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3)")
    numbers = {}
    for name, value in ((vname, x), ("min_C", min_C), ("max_C", max_C), ("step_C", step_C)):
        a = _number_array(name, value)
        if a.ndim != 0:
            raise TypeError(f"{name} must be a single number, not an array of shape {a.shape}")
        numbers[name] = float(a)
    out = _core.isochore(numbers[vname], _VOLUME_KINDS[vname], numbers["min_C"], numbers["max_C"], numbers["step_C"])
    return _result(out[1].shape, ["T_C", "P_MPa"], out)
