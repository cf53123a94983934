#include "payments/boleto/bancos/REVuBancoTotaisCobranca.h"

#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClass.h"
#include "platform/rtl/SysUtils.h"

namespace {

const char* const kNomes[] = {"tcSimples",     "tcVinculada",           "tcCaucionada",
                              "tcDescontada",  "tcVendor",              "tcDireta",
                              "tcSimplesRapComReg", "tcCaucionadaRapComReg", "tcDiretaEspecial"};

}  // namespace

void TTotaisCobranca::Zerar() { *this = TTotaisCobranca(); }

bool TTotaisCobranca::SomarSeHouverGrupo(TREVuCaracTitulo carac, Currency valor) {
    int* quantidade = nullptr;
    Currency* total = nullptr;
    switch (carac) {
    case TREVuCaracTitulo::tcSimples:
        quantidade = &QuantidadeCobrancaSimples;
        total = &ValorCobrancaSimples;
        break;
    case TREVuCaracTitulo::tcVinculada:
        quantidade = &QuantidadeCobrancaVinculada;
        total = &ValorCobrancaVinculada;
        break;
    case TREVuCaracTitulo::tcCaucionada:
        quantidade = &QuantidadeCobrancaCaucionada;
        total = &ValorCobrancaCaucionada;
        break;
    case TREVuCaracTitulo::tcDescontada:
        quantidade = &QuantidadeCobrancaDescontada;
        total = &ValorCobrancaDescontada;
        break;
    default:
        return false;
    }
    ++*quantidade;
    *total += valor;
    return true;
}

void TTotaisCobranca::Somar(TREVuCaracTitulo carac, Currency valor) {
    // A kind the trailer has no group for would leave the batch's totals short of its titles.
    if (!SomarSeHouverGrupo(carac, valor))
        throw EREVuBoleto("Característica do título (CaracTitulo) sem código no layout CNAB 240 do banco: " +
                          std::string(kNomes[static_cast<int>(carac)]));
}

std::string TTotaisCobranca::Campos() const {
    return CampoNumero(IntToStr(QuantidadeCobrancaSimples), 6, "Quantidade de títulos em cobrança simples") +
           CampoValor(ValorCobrancaSimples, 17, "Valor dos títulos em cobrança simples") +
           CampoNumero(IntToStr(QuantidadeCobrancaVinculada), 6, "Quantidade de títulos em cobrança vinculada") +
           CampoValor(ValorCobrancaVinculada, 17, "Valor dos títulos em cobrança vinculada") +
           CampoNumero(IntToStr(QuantidadeCobrancaCaucionada), 6, "Quantidade de títulos em cobrança caucionada") +
           CampoValor(ValorCobrancaCaucionada, 17, "Valor dos títulos em cobrança caucionada") +
           CampoNumero(IntToStr(QuantidadeCobrancaDescontada), 6, "Quantidade de títulos em cobrança descontada") +
           CampoValor(ValorCobrancaDescontada, 17, "Valor dos títulos em cobrança descontada");
}

std::string TTotaisCobranca::Trailers240(int numeroBanco, int segmentos) const {
    const std::string banco = CampoNumero(IntToStr(numeroBanco), 3, "Número do banco");
    const std::string lote = banco + "0001" + "5" + campos::Brancos(9) +
                             CampoNumero(IntToStr(segmentos + 2), 6, "Registros do lote") + Campos() +
                             campos::Brancos(125);
    const std::string arquivo = banco + "9999" + "9" + campos::Brancos(9) + "000001" +
                                CampoNumero(IntToStr(segmentos + 4), 6, "Registros do arquivo") + "000000" +
                                campos::Brancos(205);
    return lote + "\r\n" + arquivo;
}
