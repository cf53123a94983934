#include "fiscal/sped/contribuicoes/REVuEPCBloco_M.h"

namespace contribuicoes {

namespace {

// The first record of `lista` for which `igual` holds, or null.
template <class TLista, class F>
typename TLista::Registro* Primeiro(TLista& lista, F igual)
{
    for (auto& r : lista)
        if (igual(r)) return &r;
    return nullptr;
}

}  // namespace

TRegistroM410* TRegistroM400::LocalizaRegistroM410(const std::string& ANAT_REC, const std::string& ACOD_CTA,
                                                   const std::string& ADESC_COMPL)
{
    return Primeiro(RegistroM410, [&](const TRegistroM410& r) {
        return r.NAT_REC == ANAT_REC && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL;
    });
}

TRegistroM810* TRegistroM800::LocalizaRegistroM810(const std::string& ANAT_REC, const std::string& ACOD_CTA,
                                                   const std::string& ADESC_COMPL)
{
    return Primeiro(RegistroM810, [&](const TRegistroM810& r) {
        return r.NAT_REC == ANAT_REC && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL;
    });
}

TRegistroM400* TRegistroM001::LocalizaRegistroM400(TREVuCstPis ACST_PIS, const std::string& ACOD_CTA,
                                                   const std::string& ADESC_COMPL)
{
    return Primeiro(RegistroM400, [&](const TRegistroM400& r) {
        return r.CST_PIS == ACST_PIS && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL;
    });
}

TRegistroM800* TRegistroM001::LocalizaRegistroM800(TREVuCstCofins ACST_COFINS, const std::string& ACOD_CTA,
                                                   const std::string& ADESC_COMPL)
{
    return Primeiro(RegistroM800, [&](const TRegistroM800& r) {
        return r.CST_COFINS == ACST_COFINS && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL;
    });
}

}  // namespace contribuicoes
