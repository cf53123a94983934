// CrediSIS CNAB 240: the remittance's headers, segments P, Q and R and trailers, and the return's
// segments T and U.

#include "payments/boleto/bancos/REVuBancoCredisis.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

std::string Data8(TDateTime d) { return DataOuZeros(d, "ddmmyyyy"); }

std::string Movimento240(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaBaixar: return "50";
    case Oc::toRemessaCancelarInstrucao: return "51";
    case Oc::toRemessaAlterarDadosEmissaoBloqueto: return "31";
    default: return "01";
    }
}

// Who issues and who sends the boleto. A pre-issued boleto is completed and sent by the
// beneficiary.
std::string Emissao(TREVuResponEmissao r) {
    switch (r) {
    case TREVuResponEmissao::tbCliEmite: return "22";
    case TREVuResponEmissao::tbBancoEmite: return "11";
    case TREVuResponEmissao::tbBancoReemite: return "41";
    case TREVuResponEmissao::tbBancoNaoReemite: return "52";
    default: return "32";
    }
}

std::string ProtestoOuNegativacao(const TREVuTitulo& t) {
    const auto porDias = [](TREVuTipoDiasIntrucao dias, const char* corridos, const char* uteis) {
        return std::string(dias == TREVuTipoDiasIntrucao::diUteis ? uteis : corridos);
    };
    switch (t.CodigoNegativacao) {
    case TREVuCodigoNegativacao::cnProtestarCorrido: return "1";
    case TREVuCodigoNegativacao::cnProtestarUteis: return "2";
    case TREVuCodigoNegativacao::cnNaoProtestar: return "3";
    case TREVuCodigoNegativacao::cnNegativar: return porDias(t.TipoDiasNegativacao(), "4", "5");
    case TREVuCodigoNegativacao::cnNaoNegativar: return "6";
    default: break;
    }
    if (DataDefinida(t.DataNegativacao())) return porDias(t.TipoDiasNegativacao(), "4", "5");
    if (DataDefinida(t.DataProtesto())) return porDias(t.TipoDiasProtesto(), "1", "2");
    return "3";
}

// An amount in cents in 13 positions followed by "00", as the bank's 15-position fields take it.
std::string Valor13(Currency valor, std::string_view campo) { return CampoValor(valor, 13, campo) + "00"; }

}  // namespace

std::string TREVuBancoCredisis::GerarRegistroHeader240(int NumeroRemessa) {
    QtdRegsLote = 0;
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string tipo = c.TipoInscricao == TREVuPessoa::pJuridica ? "2" : "1";
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const std::string contas = CampoNumero(c.Agencia(), 5, "Agência") + " " +
                               CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") +
                               PadRight(TextoRemessa(c.ContaDigito), 1, '0') + " ";
    const std::string arquivo =
        banco + "0000" + "0" + Brancos(9) + tipo + CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") +
        CampoNumero(c.Convenio, 20, "Convênio") + contas + CampoTexto(c.Nome, 30) +
        CampoTexto("097CENTRALCREDI", 30) + Brancos(10) + "1" + FormatDateTime("ddmmyyyy", agora) +
        FormatDateTime("hhnnss", agora) + CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") + "101" +
        Brancos(56) + "CSP" + Brancos(15);
    const std::string lote =
        banco + "0001" + "1" + "R" + "01" + Brancos(2) + "060" + " " + tipo +
        CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") + CampoNumero(c.Convenio, 20, "Convênio") + contas +
        CampoTexto(c.Nome, 30) + Brancos(80) + CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") +
        FormatDateTime("ddmmyyyy", agora) + Brancos(41);
    return arquivo + "\r\n" + lote;
}

std::vector<std::pair<int, int>> TREVuBancoCredisis::CamposCaixaPreservada(const std::string& ARegistro) const {
    if (Length(ARegistro) == 240 && ARegistro[7] == '1') return {{74, 30}};
    return {};
}

std::string TREVuBancoCredisis::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const std::string movimento = Movimento240(t.OcorrenciaOriginal().Tipo);
    const std::string nossoNumero = CampoTexto(MontarCampoNossoNumero(t), 20);
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string agencia = CampoNumero(c.Agencia(), 5, "Agência");
    const auto inicio = [&](const char* segmento) {
        ++QtdRegsLote;
        return banco + "0001" + "3" + CampoNumero(IntToStr(QtdRegsLote), 5, "Sequência do registro") + segmento +
               " " + movimento;
    };

    const bool juros = t.ValorMoraJuros > 0;
    const bool desconto = t.ValorDesconto > Currency();
    const bool protesto = DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento();
    std::string registros =
        inicio("P") + agencia + " " + CampoNumero(c.Conta(), 12, "Conta") +
        PadRight(TextoRemessa(c.ContaDigito), 1, '0') + " " + nossoNumero + "1" + "1" + " " +
        Emissao(c.ResponEmissao) + CampoTexto(t.NumeroDocumento, 15) + Data8(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 15, "Valor do documento") + agencia + " " + CampoTexto(Especie(t.EspecieDoc), 2) +
        (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data8(t.DataDocumento) + (juros ? "1" : "3") +
        (juros ? Data8(t.DataMoraJuros) : Zeros(8)) +
        (juros ? Valor13(Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven), "Juros de mora") : Zeros(15)) +
        (desconto ? (DataDefinida(t.DataDesconto) ? "1" : "3") : "0") +
        (desconto ? Data8(t.DataDesconto) : Zeros(8)) +
        (desconto ? Valor13(t.ValorDesconto, "Valor do desconto") : Zeros(15)) + Brancos(30) +
        CampoTexto(t.SeuNumero, 25) + ProtestoOuNegativacao(t) +
        (protesto ? CampoNumero(IntToStr(campos::DiasEntre(t.Vencimento(), t.DataProtesto())), 2, "Dias de protesto")
                  : "00") +
        Brancos(4) + "09" + Brancos(11);

    const TREVuSacado& s = t.Sacado();
    const std::string cep = OnlyNumber(s.CEP);
    registros += "\r\n" + inicio("Q") + (s.Pessoa == TREVuPessoa::pJuridica ? "2" : "1") +
                 CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") +
                 CampoTexto(s.NomeSacado, 40) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) +
                 CampoTexto(s.Bairro, 15) + PadLeft(Copy(cep, 1, 5), 5, '0') + PadLeft(Copy(cep, 6), 3, '0') +
                 CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + Brancos(56) + "097" + nossoNumero + Brancos(8);

    const std::string desconto2 = TipoDescontoToString(t.Emissao().TipoDesconto2);
    const bool multa = t.PercentualMulta > 0;
    registros +=
        "\r\n" + inicio("R") + desconto2 + (desconto2 == "0" ? Zeros(8) : Data8(t.Emissao().DataDesconto2)) +
        (t.Emissao().ValorDesconto2 > Currency()
             ? CampoValor(t.Emissao().ValorDesconto2, 15, "Valor do segundo desconto")
             : Brancos(15)) +
        "0" + Brancos(23) + (multa ? "2" : "1") + (multa ? Data8(t.DataMulta) : Brancos(8)) +
        (multa ? Valor13(Currency::FromDouble(t.PercentualMulta, TRoundingMode::HalfEven), "Multa") : Zeros(15)) +
        Brancos(10) + CampoTexto(t.Instrucao1, 40) + CampoTexto(t.Instrucao2, 40) + Brancos(61);
    return registros;
}

std::string TREVuBancoCredisis::GerarRegistroTrailler240(TStringList& aRemessa) {
    QtdRegsLote = 0;
    // The header item holds the file and the lot headers; the lot adds its trailer.
    const int registros = RegistrosRemessa(aRemessa);
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string lote = banco + "0001" + "5" + Brancos(9) +
                             CampoNumero(IntToStr(registros), 6, "Registros do lote") + "000000" + Zeros(17) +
                             Brancos(194);
    const std::string arquivo = banco + "9999" + "9" + Brancos(9) + "000001" +
                                CampoNumero(IntToStr(registros + 2), 6, "Registros do arquivo") + Brancos(211);
    return lote + "\r\n" + arquivo;
}

void TREVuBancoCredisis::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(1, 3));
    boleto.DataArquivo = header.Data8(144, "data do arquivo");
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(158, 6)));
    const std::string nome = Trim(header.Campo(73, 30));
    const std::string documento = LetrasEDigitosMaiusculos(header.Campo(19, 14));
    const std::string convenio = OnlyNumber(header.Campo(33, 9));
    if (!boleto.LeCedenteRetorno && documento != LetrasEDigitosMaiusculos(cedente.CNPJCPF()))
        throw Exception("CNPJ\\CPF do arquivo inválido");
    const TREVuPessoa tipo = campos::NumeroDe(header.Campo(18, 1)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.TipoInscricao = tipo;
        cedente.SetCNPJCPF(documento);
        const std::size_t i = convenio.find_first_not_of('0');
        cedente.Convenio = i == std::string::npos ? std::string() : convenio.substr(i);
        cedente.SetAgencia(Trim(header.Campo(53, 5)));
        cedente.AgenciaDigito = header.Campo(58, 1);
        cedente.SetConta(Trim(header.Campo(59, 12)));
        cedente.ContaDigito = header.Campo(71, 1);
    }
    cedente.TipoInscricao = tipo;

    PercorrerSegmentos240(
        boleto, ARetorno,
        [&](const TRegistroRetorno& r, TREVuTitulo& t) {
            t.SeuNumero = r.Campo(106, 25);
            t.NumeroDocumento = r.Campo(59, 15);
            t.SetCarteira(r.Campo(58, 1));
            t.SetVencimento(r.Data8(74, "vencimento"));
            t.SetValorDocumento(r.Valor(82, 15, "valor do título"));
            t.SetNossoNumero(r.Campo(52, 6));
            t.ValorDespesaCobranca = r.Valor(199, 15, "tarifa");
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(campos::NumeroDe(r.Campo(16, 2))));
            for (int inicio = 214; inicio <= 222; inicio += 2) {
                const std::string motivo = r.Campo(inicio, 2);
                if (Trim(motivo).empty()) continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(
                    t.OcorrenciaOriginal().Tipo, static_cast<int>(StrToIntDef(motivo, 0))));
            }
            if (Trim(t.NumeroDocumento).empty()) t.NumeroDocumento = t.NossoNumero();
        },
        [&](const TRegistroRetorno& r, char segmento, TREVuTitulo& t) {
            if (segmento == 'U') {
                LerValoresSegmentoU(r, t, true);
                t.DataOcorrencia = r.Data8(138, "data da ocorrência");
                t.DataCredito = r.Data8(146, "data do crédito");
            }
        });
}
