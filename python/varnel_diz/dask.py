"""varnel_diz on Dask arrays: grids larger than memory, or spread over a cluster, in one call.

Each function takes the keywords of its namesake in varnel_diz, as Dask arrays (or anything
dask.array.asarray takes: NumPy arrays, numbers), broadcast by NumPy's rules and cut into the
blocks of their chunks, and returns at once a dict of lazy Dask arrays keyed like varnel_diz's:
the float64 columns, phase and status (object arrays of Python strings). Nothing is computed until
the arrays are: dask.compute(...), .compute(), da.store(...), or a reduction such as
da.nanmax(r["Cp_J_molK"]).compute(). Each block is one call of varnel_diz's function, whose rows
are the batch tool's to the last digit; the columns of one block come from one call however many
of them are computed.

Memory is bounded by the blocks: a block's inputs and its results (about 200 bytes a state for
properties) times the blocks in flight, one per worker thread. Compute a reduction, or store the
columns block by block, for a grid whose results do not fit in memory; reduce the few columns you
need, as a block's columns are held together until every computation that reads one of them has
(reductions of all 21 columns of properties computed at once can keep many blocks in memory).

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

import dask.array as _da
import numpy as _np

import varnel_diz as _v

__all__ = ["pressure", "volume", "temperature", "properties", "saturation", "homogenization"]


def _mapped(function, inputs, options):
    """Maps function over the blocks of the broadcast inputs; a dict of lazy columns."""
    names = [n for n, x in inputs.items() if x is not None]
    # The columns and their dtypes, from one state: they depend on which inputs are given only
    # (and this raises TypeError or ValueError for wrong keywords or options at once).
    sample = function(**{n: 1.0 for n in names}, **options)
    record = _np.dtype([(c, a.dtype) for c, a in sample.items()])
    arrays = [_da.asarray(inputs[n]) for n in names]
    for n, a in zip(names, arrays):
        if a.dtype.kind not in "biuf":
            raise TypeError(f"{n} must be a number or an array of numbers, not {a.dtype} data")
    try:
        arrays = _da.broadcast_arrays(*arrays)
    except ValueError:
        shapes = ", ".join(f"{n} {a.shape}" for n, a in zip(names, arrays))
        raise ValueError(f"the shapes of the inputs do not broadcast together: {shapes}") from None

    def block(*blocks):
        result = function(**dict(zip(names, blocks)), **options)
        out = _np.empty(blocks[0].shape, dtype=record)
        for c in record.names:
            out[c] = result[c]
        return out

    ndim = arrays[0].ndim
    packed = _da.map_blocks(block, *arrays, dtype=record, meta=_np.empty((0,) * ndim, dtype=record),
                            name=f"varnel_diz-{function.__name__}")
    return {c: packed[c] for c in record.names}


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
