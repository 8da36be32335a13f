#!/usr/bin/env python3
"""Speed of the Python module, as ratios against floors measured in the same run.

  PYTHONPATH=build/python /usr/bin/python3 bench/python/bench_varnel_diz.py [--states N] [--dask-states N,M]

1. properties on N states (T 280 to 1000 K, P 0.1 to 100 MPa) on 2 threads, against the
   procedures' own loop (PropertiesAt over the same states in C++ on 2 threads).  The two are
   timed in turns, several rounds, so that the load of a shared machine weighs on both alike; the
   figure is the median of the rounds' ratios.
2. The time per state against IAPWS-95 of python3-iapws (iapws.IAPWS95 at T and P), per state.
3. varnel_diz.dask.properties on a 2-worker LocalCluster (processes, one thread each, a memory
   limit of 1 GiB) over Dask states made on the workers block by block, reduced to the means of
   the float columns, against the plain call on 2 threads over the same states (timed in turns);
   then for each grid size the workers' peak memory, which the block size bounds, whatever the
   size of the grid.
"""

import argparse
import resource
import statistics
import time

import numpy as np

import varnel_diz as vz
from varnel_diz import _core


def states(n, seed=1):
    rng = np.random.default_rng(seed)
    return rng.uniform(280.0, 1000.0, n), 10 ** rng.uniform(-1.0, 2.0, n)


def lazy_states(n, block, seed):
    """The states of a Dask run, made block by block where the blocks are computed."""
    import dask.array as da
    rs = da.random.RandomState(seed)
    return rs.uniform(280.0, 1000.0, n, chunks=block), 10 ** rs.uniform(-1.0, 2.0, n, chunks=block)


def timed(f):
    start = time.perf_counter()
    f()
    return time.perf_counter() - start


def in_turns(rounds, first, second):
    """Times first and second in turns (the order swapped each round); their times and the rounds' ratios."""
    a, b = [], []
    for r in range(rounds):
        if r % 2 == 0:
            a.append(timed(first))
            b.append(timed(second))
        else:
            b.append(timed(second))
            a.append(timed(first))
    return a, b, [x / y for x, y in zip(a, b)]


def cpu_seconds():
    """This process's processor time, all its threads."""
    r = resource.getrusage(resource.RUSAGE_SELF)
    return r.ru_utime + r.ru_stime


def worker_peak_mib():
    """This process's own peak resident memory.  Not ru_maxrss: a worker spawned from the client
    starts with the client's peak in it (Linux keeps it across the exec)."""
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def reduce_means(r, columns):
    return {c: np.nanmean(r[c]) for c in columns}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--states", type=int, default=10**6)
    parser.add_argument("--rounds", type=int, default=7, help="rounds of the module against the C++ loop")
    parser.add_argument("--dask-states", default="10000000,20000000",
                        help="grid sizes of the Dask runs, comma-separated; the first is timed against the plain call")
    parser.add_argument("--dask-rounds", type=int, default=3, help="rounds of Dask against the plain call")
    parser.add_argument("--block", type=int, default=250_000, help="states per Dask block")
    args = parser.parse_args()

    T, P = states(args.states)
    vz.properties(T_K=T[:10], P_MPa=P[:10])   # the equation's tables made before the clock starts
    module, floor, ratios = in_turns(args.rounds, lambda: vz.properties(T_K=T, P_MPa=P, threads=2),
                                     lambda: _core._properties_loop(T, P, 2))
    print(f"1. properties, {args.states} states, 2 threads, {args.rounds} rounds: module {statistics.median(module):.2f} s, "
          f"the procedures' loop {statistics.median(floor):.2f} s (medians); ratio median {statistics.median(ratios):.3f}, "
          f"range {min(ratios):.3f} to {max(ratios):.3f}, of the best times {min(module) / min(floor):.3f} (goal <= 1.2)")

    import iapws
    k = 200
    Ti, Pi = states(k, seed=2)
    iapws_time = min(timed(lambda: [iapws.IAPWS95(T=t, P=p) for t, p in zip(Ti, Pi)]) for _ in range(3)) / k
    ours_1 = min(timed(lambda: vz.properties(T_K=T[:20000], P_MPa=P[:20000], threads=1)) for _ in range(3)) / 20000
    ours_2 = min(module) / args.states
    print(f"2. per state: varnel_diz {ours_1 * 1e6:.1f} us on 1 thread, {ours_2 * 1e6:.1f} us on 2; "
          f"iapws.IAPWS95 {iapws_time * 1e6:.0f} us; "
          f"ratio {iapws_time / ours_1:.0f}x on 1 thread, {iapws_time / ours_2:.0f}x on 2 (goal >= 1000x)")

    import dask
    import dask.array as da
    import distributed
    import varnel_diz.dask as vd

    sizes = [int(s) for s in args.dask_states.split(",")]
    float_columns = [c for c, a in vz.properties(T_K=300.0, P_MPa=1.0).items() if a.dtype == np.float64]
    block_mib = args.block * (8 * len(float_columns) + 2 * 8 + 2 * 8) / 2**20   # results, phase, status, inputs
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, memory_limit="1GiB",
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        def on_cluster(n, seed):
            Tl, Pl = lazy_states(n, args.block, seed)
            r = vd.properties(T_K=Tl, P_MPa=Pl)
            return dict(zip(float_columns, client.compute([da.nanmean(r[c]) for c in float_columns], sync=True)))

        # The timed size: the plain call over the same states, made here.  The processor time of
        # each run too (the Dask run's: its workers' and this process's, which holds the
        # scheduler), less swayed than the clock by the other loads of a shared machine.
        n = sizes[0]
        Td, Pd = dask.compute(*lazy_states(n, args.block, seed=3), scheduler="threads")
        client.run(lambda: vz.properties(T_K=300.0, P_MPa=1.0))   # workers up and their tables made
        out = {"plain cpu": [], "dask cpu": []}

        def plain_run():
            start = cpu_seconds()
            out["plain"] = reduce_means(vz.properties(T_K=Td, P_MPa=Pd, threads=2), float_columns)
            out["plain cpu"].append(cpu_seconds() - start)

        def dask_run():
            start = cpu_seconds() + sum(client.run(cpu_seconds).values())
            out["dask"] = on_cluster(n, seed=3)
            out["dask cpu"].append(cpu_seconds() + sum(client.run(cpu_seconds).values()) - start)

        dask_time, plain_time, ratios = in_turns(args.dask_rounds, dask_run, plain_run)
        same = all(np.isclose(out["dask"][c], out["plain"][c], rtol=1e-12, atol=0, equal_nan=True) for c in float_columns)
        del Td, Pd
        print(f"3. {n} states, the means of {len(float_columns)} columns: Dask on a 2-worker LocalCluster, blocks of "
              f"{args.block}: {statistics.median(dask_time):.1f} s; the plain call on 2 threads "
              f"{statistics.median(plain_time):.1f} s (medians of {args.dask_rounds} rounds); ratio median "
              f"{statistics.median(ratios):.3f}, range {min(ratios):.3f} to {max(ratios):.3f} (goal <= 1.5); "
              f"means agree: {same}")
        print(f"   processor time: Dask {statistics.median(out['dask cpu']):.1f} s, the plain call "
              f"{statistics.median(out['plain cpu']):.1f} s (medians); ratio "
              f"{statistics.median(out['dask cpu']) / statistics.median(out['plain cpu']):.3f}")
        print(f"   memory: a block's inputs and results {block_mib:.0f} MiB; the whole grid's "
              f"{n * block_mib / args.block / 2**10:.1f} GiB")
        for i, n in enumerate(sizes):
            if i > 0:
                client.restart()   # fresh workers, whose peaks start again
                on_cluster(n, seed=3 + i)
            peaks = client.run(worker_peak_mib)
            print(f"   {n} states ({n * block_mib / args.block / 2**10:.1f} GiB of inputs and results): each worker's peak "
                  + ", ".join(f"{p:.0f}" for p in sorted(peaks.values())) + " MiB (limit 1024 MiB)")


if __name__ == "__main__":
    main()
