/* A stand-in of the fluid-property library for the binding's tests: it
 * counts its calls, remembers the last fluid path and answers with an ideal
 * gas whose numbers the tests can predict. */
#include <string.h>

#include "outside/praxol/praxol.h"

/* Static, so they start at zero. Nothing here resets the counters: they run on for the life of the
   process. */
static int gSetModels, gSetup, gInfo, gSatT, gSatP, gDensity, gLastPhase, gDensityError;
static char gLastPath[300];

PRAXOL_EXTERN PRAXOL_API void FakeCounts(int* counts)
{
    /* The caller's array needs room for seven values. The last is not a count but the phase code
       of the latest saturation call. */
    counts[0] = gSetModels;
    counts[1] = gSetup;
    counts[2] = gInfo;
    counts[3] = gSatT;
    counts[4] = gSatP;
    counts[5] = gDensity;
    counts[6] = gLastPhase;
}

/* Returns the buffer itself, so the text changes with the next PxSetup; copy it to keep it. */
PRAXOL_EXTERN PRAXOL_API const char* FakeLastPath(void) { return gLastPath; }
/* The code stays in force for later PxDensity calls until it is set again. The density is written
   all the same. */
PRAXOL_EXTERN PRAXOL_API void FakeSetDensityError(int e) { gDensityError = e; }

void PxSetModels(px_int* ncomp, char* htype, char* hmix, char* hcomp, px_int* ierr, char* herr, px_len ltype,
                 px_len lmix, px_len lcomp, px_len lerr)
{
    (void)ncomp; (void)htype; (void)hmix; (void)hcomp; (void)herr; (void)ltype; (void)lmix; (void)lcomp; (void)lerr;
    ++gSetModels;
    *ierr = 0;
}

void PxSetup(px_int* ncomp, char* hfiles, char* hfmix, char* hrf, px_int* ierr, char* herr, px_len lfiles,
             px_len lfmix, px_len lrf, px_len lerr)
{
    (void)ncomp; (void)hfmix; (void)hrf; (void)herr; (void)lfmix; (void)lrf; (void)lerr;
    ++gSetup;
    /* Clearing first removes the tail of a longer earlier path. */
    memset(gLastPath, 0, sizeof gLastPath);
    /* The length comes as its own argument, so the text need not end in a zero. Copying at most
       299 of 300 bytes leaves the final zero in place. */
    memcpy(gLastPath, hfiles, (size_t)(lfiles < 299 ? lfiles : 299));
    *ierr = 0;
}

void PxFluidInfo(px_int* icomp, double* wmm, double* Ttp, double* Tnbp, double* Tc, double* pc, double* Dc,
                 double* Zc, double* acf, double* dip, double* Rgas)
{
    (void)icomp; (void)Dc; (void)Zc; (void)acf; (void)dip; (void)Rgas;
    /* Five outputs are filled; the remaining ones stay as the caller had them. */
    ++gInfo;
    *wmm = 28.0;
    *Ttp = 63.0;
    *Tnbp = 77.0;
    *Tc = 126.0;
    *pc = 3400.0;
}

void PxSaturationT(double* T, double* z, px_int* kph, double* p, double* Dl, double* Dv, double* x, double* y,
                   px_int* ierr, char* herr, px_len lerr)
{
    (void)z; (void)x; (void)y; (void)herr; (void)lerr;
    ++gSatT;
    /* The pressure equals the temperature in number, 77 giving 77, and PxSaturationP answers the
       same way round, so the two are inverses. */
    gLastPhase = *kph;
    *p = *T; /* kPa */
    *Dl = 20.0;
    *Dv = 0.1;
    *ierr = 0;
}

void PxSaturationP(double* p, double* z, px_int* kph, double* T, double* Dl, double* Dv, double* x, double* y,
                   px_int* ierr, char* herr, px_len lerr)
{
    (void)z; (void)x; (void)y; (void)herr; (void)lerr;
    ++gSatP;
    gLastPhase = *kph;
    *T = *p;
    *Dl = 20.0;
    *Dv = 0.1;
    *ierr = 0;
}

void PxDensity(double* T, double* p, double* z, px_int* kph, px_int* kguess, double* D, px_int* ierr, char* herr,
               px_len lerr)
{
    (void)z; (void)kph; (void)kguess; (void)herr; (void)lerr;
    /* For example, T = 100 and p = 831.441 give a density of 2. */
    ++gDensity;
    /* Z = 0.5 exactly: twice the ideal-gas density. */
    *D = 2.0 * *p / (8.31441 * *T);
    *ierr = gDensityError;
}
