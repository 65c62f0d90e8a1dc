"""Whole counts drawn from the Poisson distribution, for the made-up spectra of the reader's
fixtures (tests/spectrumfile/fixtures/make-fixtures.py) and of the screenshot scripts
(tests/e2e/e2e-statistics-screenshots.sh). The generator is the caller's, so that a fixed seed
gives the same file every time."""
import math


def poisson(mean, rng):
    """A count of the given mean, from rng (random.Random or the random module): by the product of
    uniform numbers up to a mean of 60, above it by the normal distribution of that mean and
    variance, rounded and never below 0."""
    if mean > 60:
        return max(0, round(rng.gauss(mean, math.sqrt(mean))))
    limit, k, p = math.exp(-mean), 0, rng.random()
    while p > limit:
        k += 1
        p *= rng.random()
    return k
