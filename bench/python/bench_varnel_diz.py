#!/usr/bin/env python3
"""Speed of the Python module, as ratios against floors measured in the same run.

  PYTHONPATH=build/python /usr/bin/python3 bench/python/bench_varnel_diz.py [--states N] [--dask-states N]

1. properties on N states (T 280 to 1000 K, P 0.1 to 100 MPa) on 2 threads, against the
   procedures' own loop (PropertiesAt over the same states in C++ on 2 threads).
2. The time per state against IAPWS-95 of python3-iapws (iapws.IAPWS95 at T and P), per state.
3. varnel_diz.dask.properties on a 2-worker LocalCluster (one thread each, a memory limit) over
   the Dask states in blocks, reduced to the means of two columns, against the plain call on 2
   threads; and the workers' peak memory against the plain call's result.
"""

import argparse
import resource
import time

import numpy as np

import varnel_diz as vz
from varnel_diz import _core


def states(n, seed=1):
    rng = np.random.default_rng(seed)
    return rng.uniform(280.0, 1000.0, n), 10 ** rng.uniform(-1.0, 2.0, n)


def best(f, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return min(times)


def peak_mb():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--states", type=int, default=10**6)
    parser.add_argument("--dask-states", type=int, default=10**7)
    parser.add_argument("--block", type=int, default=250_000, help="states per Dask block")
    parser.add_argument("--repeat", type=int, default=2)
    args = parser.parse_args()

    T, P = states(args.states)
    # Taken in turns, the best of each, so that the load of a shared machine weighs on both alike.
    floor = module = float("inf")
    for _ in range(args.repeat):
        floor = min(floor, best(lambda: _core._properties_loop(T, P, 2), 1))
        module = min(module, best(lambda: vz.properties(T_K=T, P_MPa=P, threads=2), 1))
    print(f"1. properties, {args.states} states, 2 threads: {module:.2f} s; the procedures' loop {floor:.2f} s; "
          f"ratio {module / floor:.3f} (goal <= 1.2)")

    import iapws
    k = 200
    Ti, Pi = states(k, seed=2)
    iapws_time = best(lambda: [iapws.IAPWS95(T=t, P=p) for t, p in zip(Ti, Pi)], args.repeat) / k
    ours_1 = best(lambda: vz.properties(T_K=T[:20000], P_MPa=P[:20000], threads=1), args.repeat) / 20000
    print(f"2. per state: varnel_diz {ours_1 * 1e6:.1f} us on 1 thread, {module / args.states * 1e6:.1f} us on 2; "
          f"iapws.IAPWS95 {iapws_time * 1e6:.0f} us; "
          f"ratio {iapws_time / ours_1:.0f}x on 1 thread, {iapws_time / (module / args.states):.0f}x on 2 (goal >= 1000x)")

    import dask.array as da
    import distributed
    import varnel_diz.dask as vd

    n = args.dask_states
    Td, Pd = states(n, seed=3)
    before = peak_mb()
    start = time.perf_counter()
    plain = vz.properties(T_K=Td, P_MPa=Pd, threads=2)
    plain_means = {c: np.nanmean(a) for c, a in plain.items() if a.dtype == np.float64}
    plain_time = time.perf_counter() - start
    result_mb = sum(a.nbytes for a in plain.values()) / 2**20
    plain_peak = peak_mb() - before
    del plain

    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, memory_limit="1GiB",
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        Tl = da.from_array(Td, chunks=args.block)
        Pl = da.from_array(Pd, chunks=args.block)
        client.run(lambda: None)   # workers up before the clock starts
        start = time.perf_counter()
        lazy = vd.properties(T_K=Tl, P_MPa=Pl)
        # Two reductions: each block's packed columns are freed once both have read them.  (A
        # reduction of each of the 21 columns, computed together, lets the scheduler keep many
        # blocks whole at once: 2.1 GB per worker in a run of 10^7 states.)
        columns = ["rho_kg_m3", "Cp_J_molK"]
        means = dict(zip(columns, client.compute([da.nanmean(lazy[c]) for c in columns], sync=True)))
        dask_time = time.perf_counter() - start
        worker_peaks = client.run(lambda: resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024)
    same = all(means[c] == plain_means[c] or abs(means[c] - plain_means[c]) <= 1e-12 * abs(plain_means[c])
               for c in columns)
    print(f"3. {n} states: Dask, 2-worker LocalCluster, blocks of {args.block}: {dask_time:.1f} s; plain call on "
          f"2 threads {plain_time:.1f} s; ratio {dask_time / plain_time:.3f} (goal <= 1.5); column means agree: {same}")
    print(f"   memory: plain call's result {result_mb:.0f} MiB (its process grew {plain_peak:.0f} MiB); "
          f"each worker's peak {max(worker_peaks.values()):.0f} MiB, limit 1024 MiB; "
          f"a block's result {result_mb * args.block / n:.0f} MiB")


if __name__ == "__main__":
    main()
