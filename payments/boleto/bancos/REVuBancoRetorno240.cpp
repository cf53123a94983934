// The CNAB 240 returns Banco ABC Brasil and Sulcredi read alike.

#include "payments/boleto/bancos/REVuBancoRetorno240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoClass.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

using campos::DataDefinida;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;

void LerHeaderRetorno240(TREVuBoleto& boleto, const TStringList& ARetorno, std::string& codigo) {
    TREVuCedente& cedente = boleto.Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    const TDateTime dataArquivo = header.Data8(144, "data do arquivo");
    const int numeroArquivo = static_cast<int>(header.Numero(158, 6, "número do arquivo"));
    const std::string documento = LetrasEDigitosMaiusculos(header.Campo(19, 14));
    const TREVuPessoa tipo = campos::NumeroDe(header.Campo(18, 1)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    if (boleto.LeCedenteRetorno) {
        // The document first: one the beneficiary refuses leaves it untouched.
        AssumirDocumento(cedente, tipo, documento);
        cedente.Nome = Trim(header.Campo(73, 30));
        codigo = Trim(header.Campo(33, 20));
    } else if (documento != LetrasEDigitosMaiusculos(cedente.CNPJCPF())) {
        throw Exception("CNPJ\\CPF do arquivo inválido");
    }
    cedente.TipoInscricao = tipo;
    boleto.DataArquivo = dataArquivo;
    boleto.NumeroArquivo = numeroArquivo;
}

void LerSegmentosRetorno240(TREVuBoleto& boleto, TStringList& ARetorno,
                            const std::function<void(const TRegistroRetorno&, TREVuTitulo&)>& lerT) {
    PercorrerSegmentos240(boleto, ARetorno, lerT, [](const TRegistroRetorno& r, char segmento, TREVuTitulo& t) {
        // Only a U completes its title: the fields of another segment (a PIX segment Y, say)
        // stand elsewhere.
        if (segmento != 'U') return;
        LerValoresSegmentoU(r, t, true);
        const TDateTime ocorrencia = r.Data8(138, "data da ocorrência");
        if (DataDefinida(ocorrencia)) t.DataOcorrencia = ocorrencia;
        const TDateTime credito = r.Data8(146, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    });
}
