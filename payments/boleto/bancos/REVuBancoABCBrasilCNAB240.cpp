// Banco ABC Brasil's CNAB 240 remittance (segments P, Q, R, S and Y, the batch totals by kind of
// collection) and return (segments T and U).

#include "payments/boleto/bancos/REVuBancoABCBrasil.h"

#include "payments/boleto/bancos/REVuBancoRetorno240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <cstdlib>

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

std::string Movimento(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaSustarProtestoBaixarTitulo: return "10";
    case Oc::toRemessaSustarProtestoManterCarteira: return "11";
    case Oc::toRemessaRecusaAlegacaoSacado: return "30";
    default: return TREVuBancoClass::CodigoMovimento240(tipo);
    }
}

// The kind of collection of position 58; a kind the bank has no code for keeps the position
// blank, so that the record keeps its width.
std::string CodigoCarac(TREVuCaracTitulo carac) {
    switch (carac) {
    case TREVuCaracTitulo::tcSimples: return "1";
    case TREVuCaracTitulo::tcVinculada: return "5";
    case TREVuCaracTitulo::tcCaucionada: return "3";
    case TREVuCaracTitulo::tcDescontada: return "4";
    default: return " ";
    }
}

// "1" a person, "2" a company, "9" others; a blank for none, so that the record keeps its width.
std::string TipoPessoa(TREVuPessoa pessoa) {
    switch (pessoa) {
    case TREVuPessoa::pFisica: return "1";
    case TREVuPessoa::pJuridica: return "2";
    case TREVuPessoa::pOutras: return "9";
    default: return " ";
    }
}

// The beneficiary's name as the bank's headers take it: upper case without accents.
std::string NomeCedente(const TREVuCedente& c) { return CampoTexto(UpperCase(RemoverAcentosRemessa(c.Nome)), 30); }

// The 82-character slot of one NF-e in segment Y: number X(15), value in cents 9(15), issue
// "ddmmyyyy" and the key X(44); 15 blanks and 67 zeros for none.
std::string SlotNFe(const TREVuDadosNFe* nfe) {
    if (!nfe) return Brancos(15) + Zeros(67);
    return CampoTexto(nfe->NumNFe, 15) + CampoValor(nfe->ValorNFe, 15, "Valor da NF-e") +
           DataOuZeros(nfe->EmissaoNFe, "ddmmyyyy") + CampoTexto(Trim(nfe->ChaveNFe), 44);
}

}  // namespace

std::string TREVuBancoABCBrasil::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string tipo = c.TipoInscricao == TREVuPessoa::pJuridica ? "2" : "1";
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const std::string convenio = CampoTexto(c.Convenio, 20);

    const std::string arquivo = banco + "0000" + "0" + Brancos(9) + tipo +
                                CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") + convenio + convenio +
                                NomeCedente(c) + CampoTexto("BANCO ABC BRASIL", 30) + Brancos(10) + "1" +
                                FormatDateTime("ddmmyyyy", agora) + FormatDateTime("hhnnss", agora) +
                                CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") + "040" + "00000" +
                                Brancos(69);
    const std::string lote = banco + "0001" + "1" + "R" + "01" + Brancos(2) + "030" + " " + tipo +
                             CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") + convenio + convenio +
                             NomeCedente(c) + Brancos(80) +
                             CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") +
                             FormatDateTime("ddmmyyyy", agora) + Zeros(8) + Brancos(33);

    // A new file: nothing of an earlier one is counted into its trailer.
    ISequencia = 0;
    Totais.Zerar();
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoABCBrasil::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;

    // The instructions the title goes with stay in it, trimmed.
    t.Instrucao1 = Trim(t.Instrucao1);
    t.Instrucao2 = Trim(t.Instrucao2);
    std::string diasProtesto = "00";
    if (DataDefinida(t.DataProtesto()) && campos::Dia(t.DataProtesto()) > campos::Dia(t.Vencimento())) {
        if (t.Instrucao1.empty()) t.Instrucao1 = "1";
        else if (Length(t.Instrucao1) != 1 || std::string("01239").find(t.Instrucao1) == std::string::npos)
            throw Exception("Código de protesto informado incorretamente!");
        diasProtesto = CampoNumero(IntToStr(campos::DiasEntre(t.Vencimento(), t.DataProtesto())), 2,
                                   "Dias de protesto");
    } else {
        t.Instrucao1 = "3";
    }
    if (t.Instrucao2.empty()) t.Instrucao2 = "2";
    else if (Length(t.Instrucao2) != 1 || std::string("123").find(t.Instrucao2) == std::string::npos)
        throw Exception("Código de Baixa/Devolução informado incorretamente!");
    const std::string diasBaixa =
        DataDefinida(t.DataBaixa)
            ? CampoNumero(IntToStr(std::llabs(campos::DiasEntre(t.Vencimento(), t.DataBaixa))), 3, "Dias para baixa")
            : "000";

    // The bank registers every title as a registered, scriptural boleto the beneficiary issues.
    c.TipoCarteira = TREVuTipoCarteira::tctRegistrada;
    c.TipoDocumento = TREVuTipoDocumento::Escritural;
    c.ResponEmissao = TREVuResponEmissao::tbCliEmite;

    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string movimento = Movimento(t.OcorrenciaOriginal().Tipo);
    int sequencia = ISequencia;
    const auto segmento = [&](const char* letra) {
        return banco + "0001" + "3" + CampoNumero(IntToStr(++sequencia), 5, "Sequência do registro no lote") + letra +
               " " + movimento;
    };
    const std::string nossoNumero = CampoNumero(t.NossoNumero(), 10, "Nosso Número");
    const std::string digito = CalcularDigitoVerificador(t);
    const bool juros = t.ValorMoraJuros > 0;
    const bool desconto = t.ValorDesconto > Currency() && DataDefinida(t.DataDesconto);

    std::string registros =
        segmento("P") + CampoTexto(c.Convenio, 20) + "5" + "000" + "00" + CampoNumero(c.Modalidade, 3, "Modalidade") +
        nossoNumero + digito + CodigoCarac(t.CaracTitulo) + "1" + DefineTipoDocumento() + "2" +
        (c.IdentDistribuicao == TREVuIdentDistribuicao::tbBancoDistribui ? "1" : "2") +
        CampoTexto(Copy(t.SeuNumero, 1, 15), 15) + FormatDateTime("ddmmyyyy", t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 15, "Valor do documento") + "00000" + "0" + "02" +
        (t.Aceite == TREVuAceiteTitulo::atSim ? "S" : "N") + DataOuZeros(t.DataDocumento, "ddmmyyyy") +
        (juros ? "1" : "3") + (juros ? DataOuZeros(t.DataMoraJuros, "ddmmyyyy") : Zeros(8)) +
        CampoDecimal(t.ValorMoraJuros, 15, "Juros de mora") + (desconto ? "1" : "0") +
        (desconto ? DataOuZeros(t.DataDesconto, "ddmmyyyy") : Zeros(8)) +
        CampoValor(t.ValorDesconto, 15, "Valor do desconto") + CampoValor(t.ValorIOF, 15, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") + CampoTexto(t.NossoNumero() + digito, 25) +
        t.Instrucao1 + diasProtesto + t.Instrucao2 + diasBaixa + "09" + Zeros(10) + " ";

    const std::string cep = OnlyNumber(s.CEP);
    registros += "\r\n" + segmento("Q") + TipoPessoa(s.Pessoa) +
                 CampoNumero(Trim(LetrasEDigitosMaiusculos(s.CNPJCPF)), 15, "CNPJ/CPF do pagador") +
                 CampoTexto(Trim(s.NomeSacado), 40) +
                 CampoTexto(Trim(Trim(s.Logradouro) + " " + Trim(s.Numero) + Trim(s.Complemento)), 40) +
                 CampoTexto(Trim(s.Bairro), 15) + CampoNumero(Copy(cep, 1, 5), 5, "CEP do pagador") +
                 CampoNumero(Copy(cep, 6, 3), 3, "CEP do pagador") + CampoTexto(Trim(s.Cidade), 15) +
                 CampoTexto(s.UF, 2) + (a.CNPJCPF.empty() ? std::string("0") : TipoPessoa(a.Pessoa)) +
                 CampoNumero(Trim(LetrasEDigitosMaiusculos(a.CNPJCPF)), 15, "CNPJ/CPF do sacador avalista") +
                 CampoTexto(a.NomeAvalista, 40) + "000" + Brancos(28);

    const bool multa = t.PercentualMulta > 0;
    registros += "\r\n" + segmento("R") + "0" + Zeros(8) + Zeros(15) + "0" + Zeros(8) + Zeros(15) +
                 (multa ? "2" : "0") + (multa ? DataOuZeros(t.DataMulta, "ddmmyyyy") : Zeros(8)) +
                 (multa ? CampoDecimal(t.PercentualMulta * 100, 15, "Multa") : Zeros(15)) + Brancos(151);

    const TREVuListaTextos& m = t.Mensagem;
    const std::string mensagem =
        m.Count() == 0 ? Brancos(140) : CampoTexto(m[0], 70) + (m.Count() > 1 ? CampoTexto(m[1], 70) : Brancos(70));
    registros += "\r\n" + segmento("S") + "1" + "01" + mensagem + "01" + Brancos(78);

    TREVuListadeNFes& nfes = t.ListaDadosNFe();
    if (nfes.Count() > 0)
        registros += "\r\n" + segmento("Y") + "52" + SlotNFe(&nfes.Objects(0)) +
                     SlotNFe(nfes.Count() > 1 ? &nfes.Objects(1) : nullptr) + Brancos(57);

    // Counted only once the whole title is written; a kind without a group of the trailer is not
    // counted there.
    Totais.SomarSeHouverGrupo(t.CaracTitulo, t.ValorDocumento());
    ISequencia = sequencia;
    return registros;
}

std::string TREVuBancoABCBrasil::GerarRegistroTrailler240(TStringList&) { return Totais.Trailers240(m_numero, ISequencia); }

// --- CNAB 240 return -------------------------------------------------------------------------------

void TREVuBancoABCBrasil::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    const TRegistroRetorno header(ARetorno, 0);
    if (header.Campo(1, 3) != "246")
        throw Exception(boleto.NomeArqRetorno + " não é um arquivo de retorno do banco\r\nBanco ABC Brasil");
    LerHeaderRetorno240(boleto, ARetorno, Cedente().CodigoCedente);
    LerSegmentosRetorno240(boleto, ARetorno, [this](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.SetNossoNumeroRetorno(r.Campo(47, m_tamanhoMaximoNossoNum));
        t.SeuNumero = r.Campo(59, 15);
        t.NumeroDocumento = t.SeuNumero;
        t.SetCarteira(r.Campo(58, 1));
        t.SetValorDocumento(r.Valor(82, 15, "valor do título"));
        t.ValorDespesaCobranca = r.Valor(199, 15, "tarifa");
        const TDateTime vencimento = r.Data8(74, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.Sacado().Pessoa = r.Campo(133, 1) == "1" ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        t.Sacado().CNPJCPF = Trim(r.Campo(134, 15));
        t.Sacado().NomeSacado = Trim(r.Campo(149, 40));

        const Oc ocorrencia = CodOcorrenciaToTipo(static_cast<int>(campos::NumeroDe(r.Campo(16, 2))));
        t.OcorrenciaOriginal().Tipo = ocorrencia;
        if (ocorrencia == Oc::toRetornoTituloDDARecusadoCIP) {
            t.MotivoRejeicaoComando.Add(r.Campo(214, 8));
            t.DescricaoMotivoRejeicaoComando.Add(r.Campo(214, 8));
            return;
        }
        // An occurrence without a code of the bank keeps its reasons' codes, without texts.
        const bool descrever = !CodigoDoTipo(ocorrencia).empty();
        for (int p = 214; p <= 222; p += 2) {
            const std::string motivo = r.Campo(p, 2);
            if (motivo == "00" || Trim(motivo).empty()) continue;
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(descrever ? CodMotivoRejeicaoToDescricao(ocorrencia, motivo)
                                                           : std::string());
        }
    });
    // The U's paid amount is also the amount received.
    for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i) {
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        t.ValorPago = t.ValorRecebido;
    }
}
