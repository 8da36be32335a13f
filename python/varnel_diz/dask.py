"""varnel_diz on Dask arrays: grids larger than memory, or spread over a cluster, in one call.

Each function takes the keywords of its namesake in varnel_diz, as Dask arrays (or anything
dask.array.asarray takes: NumPy arrays, numbers), broadcast by NumPy's rules and cut into the
blocks of their chunks, and returns at once a dict of lazy Dask arrays keyed like varnel_diz's:
the float64 columns, phase and status (object arrays of Python strings). Nothing is computed until
the arrays are: dask.compute(...), .compute(), da.store(...), or a reduction such as
da.nanmax(r["Cp_J_molK"]).compute(). Each block is one call of varnel_diz's function, whose rows
are the batch tool's to the last digit; the columns of one block come from one call however many
of them are computed together.

Memory is bounded by the blocks, whatever the size of the grid: a block's inputs and its results
(about 200 bytes a state for properties) times the few blocks in flight on each worker thread.
Each column that a computation reads is taken out of its block's call as soon as the call is done,
and the call's other columns are freed then; a column's block lives on alone until what reads it
has run. Compute reductions, of one column or of every column at once, or store the columns block
by block, for a grid whose results do not fit in memory; do not compute the whole columns of such
a grid, which gathers them all into the memory of the caller. Inputs made by Dask (da.linspace,
da.arange, da.random and arithmetic on them) are made block by block where the blocks are
computed; NumPy arrays given as inputs are held whole by the caller and sent out in blocks.

The blocks run on whatever scheduler is active: Dask's threads by default (threads= is each
block's own share, 1 by default, as the scheduler already runs a block per core), or a
dask.distributed Client, local or spread over the machines of a cluster, each of which needs
varnel_diz installed.

Example:

  >>> import numpy as np, dask.array as da, varnel_diz.dask as vd
  >>> T = da.linspace(0, 800, 400, chunks=100)[:, None]            # °C
  >>> P = da.from_array(np.geomspace(0.1, 1000, 5000), chunks=1000)[None, :]   # MPa
  >>> r = vd.properties(T_C=T, P_MPa=P)                             # 400 x 5000, 20 blocks
  >>> float(da.nanmax(r["Cp_J_molK"]).compute())                   # doctest: +SKIP
"""

import operator as _operator

import dask.array as _da
import numpy as _np

import varnel_diz as _v

__all__ = ["pressure", "volume", "temperature", "properties", "saturation", "homogenization"]


def _call(function, names, options, *blocks):
    """One block: the dict of varnel_diz's function on the blocks of the inputs."""
    return function(**dict(zip(names, blocks)), **options)


def _mapped(function, inputs, options):
    """Maps function over the blocks of the broadcast inputs; a dict of lazy columns."""
    names = [n for n, x in inputs.items() if x is not None]
    # The columns and their dtypes, from one state: they depend on which inputs are given only
    # (and this raises TypeError or ValueError for wrong keywords or options at once).
    sample = function(**{n: 1.0 for n in names}, **options)
    arrays = [_da.asarray(inputs[n]) for n in names]
    for n, a in zip(names, arrays):
        if a.dtype.kind not in "biuf":
            raise TypeError(f"{n} must be a number or an array of numbers, not {a.dtype} data")
    try:
        arrays = _da.broadcast_arrays(*arrays)
    except ValueError:
        shapes = ", ".join(f"{n} {a.shape}" for n, a in zip(names, arrays))
        raise ValueError(f"the shapes of the inputs do not broadcast together: {shapes}") from None

    # A task per block calls the function; a task per block and column takes that column out of
    # its dict, so that the call's other columns are freed as soon as each column that the
    # computation reads has been taken (at once, on the same worker), and a column's blocks live
    # on alone until their consumers have run.  Computed alone, a column's two tasks fuse into one.
    empty = (0,) * arrays[0].ndim
    name = f"varnel_diz-{function.__name__}"
    calls = _da.map_blocks(_call, function, tuple(names), options, *arrays, dtype=object, meta=_np.empty(empty, object),
                           name=name)
    return {c: _da.map_blocks(_operator.getitem, calls, c, dtype=a.dtype, meta=_np.empty(empty, a.dtype),
                              name=f"{name}-{c}")
            for c, a in sample.items()}


def pressure(*, T_K=None, T_C=None, V_cm3_mol=None, rho_kg_m3=None, rho_g_cm3=None, threads=1):
    """varnel_diz.pressure over the blocks of Dask arrays; see help(varnel_diz.pressure)."""
    return _mapped(_v.pressure, dict(T_K=T_K, T_C=T_C, V_cm3_mol=V_cm3_mol, rho_kg_m3=rho_kg_m3,
                                     rho_g_cm3=rho_g_cm3), dict(threads=threads))


def volume(*, T_K=None, T_C=None, P_MPa=None, V0_cm3_mol=None, threads=1):
    """varnel_diz.volume over the blocks of Dask arrays; see help(varnel_diz.volume)."""
    return _mapped(_v.volume, dict(T_K=T_K, T_C=T_C, P_MPa=P_MPa, V0_cm3_mol=V0_cm3_mol), dict(threads=threads))


def temperature(*, P_MPa=None, V_cm3_mol=None, rho_kg_m3=None, rho_g_cm3=None, T0_K=None, threads=1):
    """varnel_diz.temperature over the blocks of Dask arrays; see help(varnel_diz.temperature)."""
    return _mapped(_v.temperature, dict(P_MPa=P_MPa, V_cm3_mol=V_cm3_mol, rho_kg_m3=rho_kg_m3, rho_g_cm3=rho_g_cm3,
                                        T0_K=T0_K), dict(threads=threads))


def properties(*, T_K=None, T_C=None, P_MPa=None, V_cm3_mol=None, rho_kg_m3=None, rho_g_cm3=None, threads=1):
    """varnel_diz.properties over the blocks of Dask arrays; see help(varnel_diz.properties).

    Example: the highest isobaric heat capacity of each pressure over 0 to 800 °C

      >>> import dask.array as da, varnel_diz.dask as vd
      >>> r = vd.properties(T_C=da.linspace(0, 800, 400, chunks=50)[:, None], P_MPa=[[25.0, 50.0]])
      >>> da.nanmax(r["Cp_J_molK"], axis=0).compute()      # doctest: +SKIP
    """
    return _mapped(_v.properties, dict(T_K=T_K, T_C=T_C, P_MPa=P_MPa, V_cm3_mol=V_cm3_mol, rho_kg_m3=rho_kg_m3,
                                       rho_g_cm3=rho_g_cm3), dict(threads=threads))


def saturation(*, T_K=None, T_C=None, P_MPa=None, mode="liquid", threads=1):
    """varnel_diz.saturation over the blocks of Dask arrays; see help(varnel_diz.saturation)."""
    return _mapped(_v.saturation, dict(T_K=T_K, T_C=T_C, P_MPa=P_MPa), dict(mode=mode, threads=threads))


def homogenization(*, V_cm3_mol=None, rho_kg_m3=None, rho_g_cm3=None, T_K=None, T_C=None, threads=1):
    """varnel_diz.homogenization over the blocks of Dask arrays; see help(varnel_diz.homogenization)."""
    return _mapped(_v.homogenization, dict(V_cm3_mol=V_cm3_mol, rho_kg_m3=rho_kg_m3, rho_g_cm3=rho_g_cm3,
                                           T_K=T_K, T_C=T_C), dict(threads=threads))
