#include "payments/tef/REVuTEFDTipos.h"

#include <array>

namespace {

using enum TREVuTEFDTipo;
constexpr auto A = TREVuTEFDComunicacao::tcArquivo;
constexpr auto B = TREVuTEFDComunicacao::tcBibliotecaFornecedor;

// In the order of the enumeration.
constexpr std::array<TREVuTEFDTipoInfo, 23> kTipos{{
    {gpNenhum, "gpNenhum", "Nenhum", B, ""},
    {gpTefDial, "gpTefDial", "TEF Dial", A, "TEF_DIAL"},
    {gpTefDisc, "gpTefDisc", "TEF Disc", A, "TEF_DISC"},
    {gpHiperTef, "gpHiperTef", "HiperTEF", A, "HIPERTEF"},
    {gpCliSiTef, "gpCliSiTef", "CliSiTef", B, ""},
    {gpTefGpu, "gpTefGpu", "TEF GPU", A, "TEF_GPU"},
    {gpVeSPague, "gpVeSPague", "VeSPague", B, ""},
    {gpBanese, "gpBanese", "Banese", A, "BANESE"},
    {gpTefAuttar, "gpTefAuttar", "Auttar", A, "AUTTAR"},
    {gpGoodCard, "gpGoodCard", "GoodCard", A, "GOODCARD"},
    {gpFoxWin, "gpFoxWin", "FoxWin", A, "FOXWIN"},
    {gpCliDTEF, "gpCliDTEF", "CliDTEF", B, ""},
    {gpPetrocard, "gpPetrocard", "Petrocard", A, "PETROCARD"},
    {gpCrediShop, "gpCrediShop", "CrediShop", A, "CREDISHOP"},
    {gpTicketCar, "gpTicketCar", "TicketCar", A, "TICKETCAR"},
    {gpConvCard, "gpConvCard", "ConvCard", A, "CONVCARD"},
    {gpCappta, "gpCappta", "Cappta", B, ""},
    {gpPayGo, "gpPayGo", "PayGo", A, "PAYGO"},
    {gpPayGoWeb, "gpPayGoWeb", "PayGo Web", B, ""},
    {gpCliSiTefModular, "gpCliSiTefModular", "CliSiTef modular", B, ""},
    {gpTefDirecao, "gpTefDirecao", "TEF Direção", B, ""},
    {gpTefDialScopeGetcard, "gpTefDialScopeGetcard", "Scope Getcard", B, ""},
    {gpTefElgin, "gpTefElgin", "TEF Elgin", B, ""},
}};

} // namespace

const TREVuTEFDTipoInfo& TEFDTipoInfo(TREVuTEFDTipo tipo) { return kTipos.at(static_cast<std::size_t>(tipo)); }
